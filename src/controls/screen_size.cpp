// The size of the primary screen, which the main window checks when it first shows.
#include "controls/screen_size.h"

#include <QGuiApplication>
#include <QScreen>

namespace qiv::modResize {

void GetScreenResolution(qint32 &width, QString &height)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(0, 0);
    width = size.width();
    height = QString::number(size.height());
}

} // namespace qiv::modResize
