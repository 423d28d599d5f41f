// The main window's hover hint: started by the hover handlers, held back while blocked, cancelled by the windows above.
#pragma once

#include <QString>

namespace qiv::hoverHint {

// Starts the main window's 900 ms hint timer for the control named topic,
// but only while hints are not held back (HintBlocked false) and the user
// wants them (ShowToolTips true). Returns whether it started. Without a
// main window nothing starts.
bool start(const QString &topic);

// Cancels a hint: the timer stops, HintBlocked becomes false, HintTopic
// empty, and a shown help balloon (frmTip) goes away. Safe to call at any
// time, with or without a main window or a balloon.
void reset();

} // namespace qiv::hoverHint
