// Our own fallback pictures for toolbar buttons.
#include "summaries/toolbar_icons.h"

#include <QPainter>
#include <QPixmap>

namespace qiv::summaries {

QIcon toolbarIcon(const QString &themeName, QChar letter)
{
    QPixmap picture(20, 20);
    // The picture starts transparent, so the corners outside the rounded square show through.
    picture.fill(Qt::transparent);
    {
        // The painter lives in this inner block so it finishes painting before the pixmap is
        // handed to QIcon.
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(40, 60, 110));
        painter.setBrush(QColor(210, 222, 245));
        // The 1.5-pixel inset keeps the outline's stroke inside the 20-pixel picture.
        painter.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 4, 4);
        QFont font = painter.font();
        font.setBold(true);
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QString(letter));
    }
    // The drawn picture is used only when the theme has no icon of that name.
    return QIcon::fromTheme(themeName, QIcon(picture));
}

} // namespace qiv::summaries
