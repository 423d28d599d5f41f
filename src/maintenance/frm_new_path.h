// The path dialog: gives one stored document path a new location.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

namespace qiv {

class StyleButton;

// Its openers put the stored path into both boxes after loading it:
//
//     frmNewPath *dialog = windows::load<frmNewPath>();
//     dialog->txtOld->setText(path);
//     dialog->txtNew->setText(path);
//     windows::show<frmNewPath>();
class frmNewPath : public QWidget {
    Q_OBJECT
public:
    explicit frmNewPath(QWidget *parent = nullptr);

    void Form_Load();
    void cmdOK_Click();
    void cmdPath_Click();
    void cmdClose_Click();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtOld = nullptr;
    QLineEdit *txtNew = nullptr;
    StyleButton *txtBorder = nullptr;
    StyleButton *txtBorder2 = nullptr;
    StyleButton *cmdOK = nullptr;
    StyleButton *cmdClose = nullptr;
    StyleButton *cmdPath = nullptr;
};

} // namespace qiv
