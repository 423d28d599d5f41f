// Where a window opens: wholly inside the screen's available area, moved there but never made smaller.
#pragma once

#include <QPoint>
#include <QRect>

class QWidget;

namespace qiv::windows {

// The top-left corner that puts a window frame of frame's size wholly inside
// available, moving it as little as it can from frame's own place. A frame
// wider or taller than the area keeps its size and starts at the area's left
// or top edge, so its title bar and its left side stay within reach.
QPoint placedInside(const QRect &frame, const QRect &available);

// Places a window that is about to open for the first time: one whose own
// code gave it no place opens centred on its screen's available area, one
// that was placed (or moved by an earlier step) keeps that place as far as
// the area allows; both are then moved wholly inside the area. The window's
// size is never changed, and a maximised window is left to the window
// system. The registry calls it for every window it shows.
void placeOnScreen(QWidget *window);

} // namespace qiv::windows
