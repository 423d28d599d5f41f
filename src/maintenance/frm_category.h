// The search filter dialog: one category, one source and an optional range of arrival dates.
#pragma once

#include "maintenance/window_parts.h"

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;

namespace qiv {

class StyleButton;

// Reads the stored filter when it loads and stores it on OK; closing it, by
// OK or its close box, shows the main window again in expert mode and
// reruns the main window's search with the filter now stored (in the simple
// mode it starts no search).
class frmCategory : public QWidget {
    Q_OBJECT
public:
    explicit frmCategory(QWidget *parent = nullptr);

    void Form_Load();
    void chkDate_Click();
    void cmdOK_Click();

    QLabel *picHelp = nullptr;
    QLabel *lblHelp = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *lblCat = nullptr;
    QLabel *Label2 = nullptr;
    maintenance::IdPicker categories; // cmbCategories with lstCatsId
    maintenance::IdPicker sources; // cmbSources with lstSourcesId
    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkDate = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    maintenance::DatePicker *DTPicker1 = nullptr;
    maintenance::DatePicker *DTPicker2 = nullptr;
    StyleButton *cmdOK = nullptr;
    QWidget *Text1 = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
};

} // namespace qiv
