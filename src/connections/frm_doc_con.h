// The window of documents that connect two documents through the keywords the two share.
#pragma once

#include "connections/window_run.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QTimer;

namespace qiv {

class SkinButton;

// Two documents (picked from the loaded database, typed, or browsed for) and
// the database documents that hold the keywords they share. Shown by the
// main window's menu (windows::show<frmDocCon>()); a second after it opens,
// its timer fills the document lists, or refuses without a database.
class frmDocCon : public QWidget {
    Q_OBJECT
public:
    explicit frmDocCon(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QComboBox *cmbDoc1 = nullptr;
    QComboBox *cmbDoc2 = nullptr;
    QListWidget *List1 = nullptr;
    SkinButton *cmdGo = nullptr;
    SkinButton *cmdClear = nullptr;
    SkinButton *cmdClose = nullptr;
    SkinButton *cmdPath1 = nullptr;
    SkinButton *cmdPath2 = nullptr;
    SkinButton *cmdWhat = nullptr;
    SkinButton *txtBorder = nullptr;
    SkinButton *txtBorder2 = nullptr;
    SkinButton *txtBorder3 = nullptr;
    QTimer *Timer1 = nullptr;

    void Form_Load();
    void Timer1_Timer();
    void cmdGo_Click();
    void cmdPath1_Click();
    void cmdPath2_Click();
    void cmdClear_Click();
    void cmdClose_Click();
    void cmdWhat_Click();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void browseFor(QComboBox *box);

    connections::WindowRun m_run { this };
};

} // namespace qiv
