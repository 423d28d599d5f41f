// The results count dialog: how many results a search lists (MaxResults).
#pragma once

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;

namespace qiv {

class StyleButton;

// One shared instance, shown modeless (windows::show<frmResultsToShow>()).
// It reads MaxResults when it loads and writes it only on OK; the next
// search uses the new value.
class frmResultsToShow : public QWidget {
    Q_OBJECT
public:
    explicit frmResultsToShow(QWidget *parent = nullptr);

    QComboBox *cmbNum = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblHelp = nullptr;
    QLabel *picHelp = nullptr;
    QLabel *Image1 = nullptr;
    StyleButton *cmdOK = nullptr;
    StyleButton *cmdCancel = nullptr;

    void Form_Load();
    void cmbNum_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    // The input box that asks for a count of the user's own: (window,
    // question) -> the answer, "" when cancelled. Tests replace it.
    static std::function<QString(QWidget *, const QString &)> &countAsker();
};

} // namespace qiv
