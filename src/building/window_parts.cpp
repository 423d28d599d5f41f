// The building windows' shared control helpers and the platform dialogs behind their browse buttons.
#include "building/window_parts.h"

#include "controls/block_progress_bar.h"
#include "controls/placed_control.h"
#include "controls/style_button.h"
#include "database/app_state.h"
#include "shell/main_menu_state.h"
#include "shell/program_end.h"
#include "shell/window_registry.h"

#include <QApplication>

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>

#include <climits>

namespace qiv::building {

using namespace Qt::StringLiterals;

// The bar's Max and Value are 32-bit, so each count is held at INT_MAX before narrowing: a maximum
// of 3,000,000,000 shows as 2,147,483,647.
void showCount(BlockProgressBar *bar, qint64 value, qint64 maximum)
{
    bar->setMax(qint32(qMin<qint64>(maximum, INT_MAX)));
    bar->setValue(qint32(qMin<qint64>(value, INT_MAX)));
}

std::function<void(qint64, qint64)> countOn(BlockProgressBar *bar)
{
    // The QPointer becomes null once the bar is destroyed, so a report arriving after its window
    // closed is dropped instead of touching a deleted widget.
    return [shown = QPointer<BlockProgressBar>(bar)](qint64 value, qint64 maximum) {
        if (shown)
            showCount(shown, value, maximum);
    };
}

std::function<void(const QString &)> textOn(QLabel *label)
{
    // Same guard as countOn: once the label is destroyed, the QPointer is null and the text is
    // dropped.
    return [shown = QPointer<QLabel>(label)](const QString &text) {
        if (shown)
            shown->setText(text);
    };
}

void frameAround(StyleButton *frame, QWidget *box)
{
    // The geometry is in the parent's coordinates, so the frame and the box must share a parent.
    // Disabling the frame keeps it from taking clicks, and lowering it keeps it under the box in
    // the stacking order.
    const QRect r = box->geometry();
    frame->setGeometry(frameRectAround(r));
    frame->setCaption(QString());
    frame->setEnabled(false);
    frame->lower();
}

void showReturnWindow(const QString &simpleModeWindow)
{
    // A building window that goes at the program's end returns to nothing.
    if (program::ending())
        return;
    // In expert mode the main window is shown if one exists; the simple-mode search below is not
    // tried.
    if (appState().UseMode == u"A") {
        if (QWidget *main = windows::mainWindow())
            main->show();
        return;
    }
    // Only a hidden top-level window with that object name is raised, and only the first one
    // found. A visible one is left as it is, and nothing happens when no name matches.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->objectName() == simpleModeWindow && !window->isVisible()) {
            windows::raise(window);
            return;
        }
}

QString dialogFilter(const QString &filter)
{
    // "Name (*.a,*.b)|*.a;*.b" pairs, "|"-separated, become "Name (*.a *.b)".
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Example: "Text files (*.txt,*.log)|*.txt;*.log|All (*.*)|*.*" gives "Text files (*.txt
    // *.log);;All (*.*)". The text before "(" is kept, and the patterns come from the second part
    // of each pair. A last part with no partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        const qsizetype open = name.indexOf(u'(');
        if (open >= 0)
            name.truncate(open);
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        out.append(name.trimmed() + u" ("_s + patterns + u')');
    }
    return out.join(u";;"_s);
}

PlatformDialogs &platformDialogs()
{
    // Built once on the first call and returned by reference, so a test can swap any member before
    // the windows ask.
    static PlatformDialogs dialogs {
        [](QWidget *parent, const QString &title, const QString &folder,
            const QString &filter) -> std::optional<QString> {
            const QString chosen = QFileDialog::getOpenFileName(parent, title, folder, dialogFilter(filter));
            // QFileDialog returns an empty string on cancel, and that becomes nullopt.
            return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
        },
        [](QWidget *parent, const QString &title, const QString &folder,
            const QString &filter) -> std::optional<QString> {
            const QString chosen = QFileDialog::getSaveFileName(
                parent, title, folder, dialogFilter(filter), nullptr, QFileDialog::DontConfirmOverwrite);
            return chosen.isEmpty() ? std::nullopt : std::optional<QString>(chosen);
        },
        [](QWidget *parent, const QString &prompt, const QString &title) -> std::optional<QString> {
            bool ok = false;
            const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, QString(), &ok);
            // The ok flag, not the text, tells a cancel apart: an accepted empty entry comes back
            // as an empty string.
            return ok ? std::optional<QString>(text) : std::nullopt;
        },
    };
    return dialogs;
}

std::function<void()> eventsStoppingWithout(QWidget *window, bool &stop)
{
    // stop is captured by reference, so the bool must outlive the returned function. processEvents
    // can close and delete the window; the QPointer then reads null and stop is raised. The
    // function never lowers stop.
    return [alive = QPointer<QWidget>(window), &stop] {
        QCoreApplication::processEvents();
        if (!alive)
            stop = true;
    };
}

} // namespace qiv::building
