// The opacity call the main window's fades make, kept for them as the routine it always was.
#pragma once

#include <QtGlobal>

namespace qiv::mainMdl {

// Changes nothing and returns false: the fades set the window's opacity
// themselves (QWidget::setWindowOpacity), and no caller reads the result.
bool SetWindowOpacity(qint32 windowHandle, quint8 opacity);

} // namespace qiv::mainMdl
