// What the building windows are made of: controls placed in twips, and the platform dialogs they ask.
#pragma once

#include "controls/placed_control.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

namespace qiv {

class BlockProgressBar;
class StyleButton;

namespace building {

// A frame button drawn around a box: 50 twips further left and up, 100
// wider and higher; it takes no clicks and stays behind the box.
void frameAround(StyleButton *frame, QWidget *box);

// A job's count on a bar whose Max and Value are 32-bit: each is held at the
// largest the bar takes.
void showCount(BlockProgressBar *bar, qint64 value, qint64 maximum);

// What a job reports to one bar or one label of its window; reports that
// come after the window has gone are dropped.
std::function<void(qint64 value, qint64 maximum)> countOn(BlockProgressBar *bar);
std::function<void(const QString &text)> textOn(QLabel *label);

// Lets events run between a job's steps. Once `window` has gone meanwhile,
// `stop` is raised: a job with no window has no one to show it or to stop it.
// The caller lowers `stop` again once the job has unwound.
std::function<void()> eventsStoppingWithout(QWidget *window, bool &stop);

// The window the user goes back to when a building window closes: the main
// window in the expert mode (UseMode "A"), else the simple-mode window of
// that object name when one is loaded.
void showReturnWindow(const QString &simpleModeWindow);

// The platform dialogs the windows ask, replaceable by tests. Each answers
// the chosen path, or nothing when the user cancelled.
struct PlatformDialogs {
    // (window, title, first folder, filter) -> a file that exists.
    std::function<std::optional<QString>(QWidget *, const QString &, const QString &, const QString &)> openFile;
    // The same for a file that need not exist (no overwrite question: the
    // windows ask their own).
    std::function<std::optional<QString>(QWidget *, const QString &, const QString &, const QString &)> saveFile;
    // (window, prompt, title) -> the text typed.
    std::function<std::optional<QString>(QWidget *, const QString &, const QString &)> inputText;
};
PlatformDialogs &platformDialogs();

// A filter written "Text (*.a,*.b)|*.a;*.b" as the file dialog reads it.
QString dialogFilter(const QString &filter);

} // namespace building
} // namespace qiv
