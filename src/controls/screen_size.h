// The size of the primary screen, which the main window checks when it first shows.
#pragma once

#include <QString>

namespace qiv::modResize {

// The primary screen's width in pixels as a number and its height as
// decimal text; 0 and "0" when there is no screen.
void GetScreenResolution(qint32 &width, QString &height);

} // namespace qiv::modResize
