// Filling, showing and waiting for the message box.
#include "shell/message.h"

#include "controls/twips.h"
#include "database/app_state.h"
#include "database/document_text.h"
#include "shell/dialog_wait.h"
#include "shell/frm_msgbox.h"
#include "shell/message_pictures.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#include <utility>
#include <vector>

using namespace Qt::StringLiterals;

namespace qiv::Message {
namespace {

std::function<void(frmMSGBOX *)> &boxObserver()
{
    static std::function<void(frmMSGBOX *)> observer;
    return observer;
}

// Each window remembers whether it was enabled of its own, so that a window
// disabled before the box is still disabled after it.
class DisabledWindows {
public:
    void disableAll()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            const Qt::WindowType type = w->windowType();
            if (type != Qt::Window && type != Qt::Dialog && type != Qt::Tool)
                continue;
            m_earlier.emplace_back(w, !w->testAttribute(Qt::WA_ForceDisabled));
            w->setEnabled(false);
        }
    }
    void restore()
    {
        for (auto it = m_earlier.rbegin(); it != m_earlier.rend(); ++it)
            if (it->first)
                it->first->setEnabled(it->second);
        m_earlier.clear();
    }

private:
    std::vector<std::pair<QPointer<QWidget>, bool>> m_earlier;
};

struct ButtonSet {
    // Button index and caption, in the order shown.
    std::vector<std::pair<int, QString>> buttons;
};

ButtonSet buttonSet(int style)
{
    switch (style) {
    case 1:
        return { { { 3, u"Ignore"_s }, { 0, u"Abort"_s }, { 1, u"Retry"_s } } };
    case 2:
        return { { { 2, u"Help"_s } } };
    case 3:
        return { { { 0, u"OK"_s }, { 1, u"Cancel"_s } } };
    case 4:
        return { { { 0, u"OK"_s } } };
    case 5:
        return { { { 0, u"Retry"_s }, { 1, u"Cancel"_s } } };
    case 6:
        return { { { 0, u"Yes"_s }, { 1, u"No"_s } } };
    case 7:
        return { { { 3, u"Yes"_s }, { 0, u"No"_s }, { 1, u"Cancel"_s } } };
    default:
        return {};
    }
}

void fill(frmMSGBOX &box, MessageArgs &args)
{
    for (MessageButton *button : box.Command1)
        setMessageButtonType(button, args.ButtonLook == 1 ? 3 : 2);
    if (args.Style == 0)
        args.Style = 4;

    const QPalette face = box.palette();
    for (QPlainTextEdit *text : { box.lblMessage, box.lblscrollbars }) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::Base, face.color(QPalette::Window));
        text->setPalette(palette);
    }
    box.Label1->setText(args.Heading);
    box.Label2->setText(args.Subheading);
    box.lblscrollbars->move(box.lblMessage->pos());
    QPlainTextEdit *shown = args.UseScrollBox == 0 ? box.lblMessage : box.lblscrollbars;
    QPlainTextEdit *other = shown == box.lblMessage ? box.lblscrollbars : box.lblMessage;
    other->hide();
    shown->show();
    shown->setPlainText(args.Text);

    if (args.Caption.isEmpty())
        args.Caption = QGuiApplication::applicationDisplayName();
    box.setWindowTitle(args.Caption);
    box.Icon = args.Icon;
    box.Picture1->setPixmap(messagePicture(args.Icon));

    box.Command1[0]->move(twipsToPixels(2895), box.Command1[0]->y());
    int style = args.Style;
    if (style >= 10 && style <= 48 && style % 10 <= 8) {
        box.setDefaultButton(style / 10 - 1);
        style %= 10;
    }
    const ButtonSet set = buttonSet(style);
    for (const auto &[index, caption] : set.buttons) {
        box.Command1[index]->setCaption(caption);
        box.Command1[index]->show();
    }
    if (style == 4) {
        MessageButton *ok = box.Command1[0];
        ok->move((box.width() - ok->width()) / 2, ok->y());
        box.setDefaultButton(0);
    }
}

void place(frmMSGBOX &box, const MessageArgs &args)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect frame = box.frameGeometry();
        const QPoint centre = screen->availableGeometry().center();
        box.move(centre.x() - frame.width() / 2, centre.y() - frame.height() / 2);
    }
    if (args.BoxLeft != -1)
        box.move(twipsToPixels(args.BoxLeft), box.y());
    if (args.BoxTop != -1)
        box.move(box.x(), twipsToPixels(args.BoxTop));
}

} // namespace

int ShowMessage(MessageArgs &args)
{
    // Once the program is ending (a job unwinding after program::End, its
    // stop notice, say), nothing more is shown: the box answers as its
    // Escape key would.
    if (program::ending()) {
        frmMSGBOX unshown;
        fill(unshown, args);
        appState().MessageAnswer = unshown.escapeAnswer();
        return appState().MessageAnswer;
    }
    DisabledWindows disabled;
    if (args.DisableOthers == 1)
        disabled.disableAll();

    QPointer<frmMSGBOX> box = new frmMSGBOX;
    box->Form_Load();
    fill(*box, args);
    // Placed before it shows, so that the window manager frames it there
    // (shown first, it appears at the screen's corner and then jumps), and
    // again once its frame is known.
    place(*box, args);
    box->show();
    place(*box, args);
    box->focusFirstButton();
    // The box asks for the keyboard itself, and keeps it until it is
    // answered, whatever the program shows or activates meanwhile: the main
    // window and the mode chooser as the start goes on, the database chooser
    // whose list's readers raised the notice (AwaitedAnswer).
    const windows::AwaitedAnswer keyboard(box);
    box->raise();
    box->activateWindow();
    if (args.TimeoutMs > 0) {
        box->etimer->setInterval(args.TimeoutMs);
        box->etimer->start();
    }
    const int escapeAnswer = box->escapeAnswer();
    if (const auto &observer = boxObserver())
        observer(box);

    windows::waitUntil([&box] { return !box || box->Answered; }, box);
    const int result = box && box->Answered ? box->answer : escapeAnswer;

    disabled.restore();
    if (box) {
        box->hide();
        box->deleteLater();
    }
    appState().MessageAnswer = result;
    return result;
}

int ShowMessage(const QString &Text, int Style, int Icon, const QString &Caption, int DisableOthers, int UseScrollBox,
    const QString &Heading, const QString &Subheading, int TimeoutMs, int ButtonLook, int BoxLeft, int BoxTop)
{
    MessageArgs args { Text, Style, Icon, Caption, DisableOthers, UseScrollBox, Heading, Subheading, TimeoutMs,
        ButtonLook, BoxLeft, BoxTop };
    return ShowMessage(args);
}

int ShowDatabaseError(const Status &why, int ButtonLook)
{
    return ShowMessage(why.message(), 4, 3, QString(), 0, 0, QStringLiteral("Database Error"),
        QStringLiteral("Database Error"), 0, ButtonLook);
}

int ShowUnreadDocument(const QString &path, const Status &why, int ButtonLook)
{
    if (why.code() == Status::Code::Cancelled)
        return 0;
    return ShowMessage(mainMdl::UnreadDocumentText(path, why), 4, 3, QString(), 0, 0, QStringLiteral("Document Error"),
        QStringLiteral("Document Not Read"), 0, ButtonLook);
}

void setBoxObserver(std::function<void(frmMSGBOX *)> observer)
{
    boxObserver() = std::move(observer);
}

} // namespace qiv::Message
