// The window behind the system's own message box.
#pragma once

#include "shell/message_button.h"

#include <QWidget>

#include <array>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QTimer;

namespace qiv {

// One box per call of Message::ShowMessage, which fills, shows and unloads
// it. The controls keep their designed names as object names.
class frmMSGBOX : public QWidget {
    Q_OBJECT
public:
    explicit frmMSGBOX(QWidget *parent = nullptr);

    // The answer codes, by button caption.
    static int answerForCaption(const QString &caption, int otherwise);

    void Form_Load();

    // The Default flag: the button that answers Enter (-1 none).
    void setDefaultButton(int index);
    int defaultButton() const { return m_defaultButton; }
    // What Escape and the title bar's close box answer for the buttons now
    // shown: Cancel when it is shown, else the only button, else No, else
    // Abort; -1 for a box without buttons.
    int escapeAnswer() const;
    // The buttons shown, left to right on the screen.
    QList<Message::MessageButton *> visibleButtons() const;
    // Gives the focus to the default button, else to the first shown one in
    // tab order.
    void focusFirstButton();

    void Command1_Click(int index);
    void etimer_Timer();

    bool Answered = false;
    // The icon number the box was filled with.
    int Icon = 0;
    // This box's own answer; starts as the last answer of the program.
    int answer = 0;

    QWidget *Shape1 = nullptr;
    QLabel *Picture1 = nullptr;
    QLabel *Label1 = nullptr;
    QFrame *Frame1 = nullptr;
    QLabel *Label2 = nullptr;
    QPlainTextEdit *lblMessage = nullptr;
    QPlainTextEdit *lblscrollbars = nullptr;
    std::array<Message::MessageButton *, 4> Command1 {};
    QTimer *etimer = nullptr;

protected:
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void finish(int code);
    void fitText();
    void Form_Activate();
    void readRightToLeft();

    int m_defaultButton = -1;
};

} // namespace qiv
