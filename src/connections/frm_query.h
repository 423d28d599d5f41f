// The question window: what, where, when or who about a keyword, answered from the loaded database's documents.
#pragma once

#include "connections/question_rules.h"
#include "connections/window_run.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTextEdit;

namespace qiv {

class SkinButton;

// Shown by the main window's menu (windows::show<frmQuery>()), which then
// puts the search box's text into txtQueryKeyword; refuses to load without
// a database. The answer box is enabled only while it shows an answer.
class frmQuery : public QWidget {
    Q_OBJECT
public:
    explicit frmQuery(QWidget *parent = nullptr);

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QRadioButton *optWhatIs = nullptr;
    QRadioButton *optWhereIs = nullptr;
    QRadioButton *optWhenIs = nullptr;
    QRadioButton *optWhoIs = nullptr;
    QLineEdit *txtQueryKeyword = nullptr;
    QTextEdit *txtAnswer = nullptr;
    SkinButton *cmdQuery = nullptr;
    SkinButton *cmdClear = nullptr;
    SkinButton *cmdClose = nullptr;
    SkinButton *cmdWhat = nullptr;
    SkinButton *txtBorder = nullptr;
    SkinButton *txtBorder2 = nullptr;

    void Form_Load();
    void cmdQuery_Click();
    void txtQueryKeyword_KeyPress(int KeyAscii);
    void cmdClear_Click();
    void cmdClose_Click();
    void cmdWhat_Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The answer's words in blue: the time words of a when-question, else the keyword as typed.
    void colourAnswer(QuestionKind kind, const QString &typed);

    connections::WindowRun m_run { this };
};

} // namespace qiv
