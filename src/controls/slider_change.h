// A slider's value change that may wait (a message, a long read).
#pragma once

#include <functional>

class QAbstractSlider;
class QObject;

namespace qiv {

// Runs `handler` when `slider`'s value changes: at once when the program sets
// the value, and after the slider's own mouse, wheel or key handler has
// returned when the user moves it. The handler may let events run, during
// which the window can be closed and the slider deleted; Qt's handler, still
// on the stack below it, would then go on with a deleted slider. Changes the
// user makes while a handler is queued are taken by that one run. Nothing runs
// once `context` is gone.
void connectValueChange(QAbstractSlider *slider, QObject *context, std::function<void()> handler);

} // namespace qiv
