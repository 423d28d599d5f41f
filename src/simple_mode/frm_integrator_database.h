// The simple mode's start page: create a database, use an existing one, the settings, or leave the program.
#pragma once

#include <QWidget>

class QLabel;

namespace qiv {

class StyleButton;

class frmIntegratorDatabase : public QWidget {
    Q_OBJECT
public:
    explicit frmIntegratorDatabase(QWidget *parent = nullptr);

    QLabel *lblTitle = nullptr;
    QLabel *lblText = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    StyleButton *cmdCreate = nullptr;
    StyleButton *cmdUseExist = nullptr;
    StyleButton *cmdSettings = nullptr;
    StyleButton *cmdExitQiv = nullptr;
    StyleButton *cmdExit = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Picture2 = nullptr;
    QLabel *Picture3 = nullptr;
    QLabel *Picture4 = nullptr;

    void Form_Load();
    void cmdCreate_Click();
    void cmdUseExist_Click();
    void cmdSettings_Click();
    void cmdExit_Click();
    void cmdExitQiv_Click();

protected:
    // Closed from its title bar (or unloaded), the page hands over to the
    // mode chooser.
    void closeEvent(QCloseEvent *event) override;
};

} // namespace qiv
