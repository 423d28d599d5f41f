// The message box's pictures, drawn by us and installed with the resources.
#include "shell/message_pictures.h"

#include "platform/program_folders.h"

#include <QFile>
#include <QPainter>
#include <QStringList>

#include <array>

using namespace Qt::StringLiterals;

namespace qiv::Message {
namespace {

constexpr std::array<const char *, 13> kFiles = {
    "00-default.svg",
    "01-information.svg",
    "02-warning.svg",
    "03-error.svg",
    "04-question.svg",
    "05-computer.svg",
    "06-card.svg",
    "07-network.svg",
    "08-power.svg",
    "09-magnifier.svg",
    "10-keys.svg",
    "11-loudspeaker.svg",
    "12-people.svg",
};

// A missing resource or image plugin must not leave the box without a sign:
// a plain disc with a letter says as much as the picture.
QPixmap drawnFallback(int icon)
{
    const QSize size = icon == 0 ? QSize(53, 43) : QSize(32, 32);
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = icon == 2 ? QColor(0xf2, 0xc2, 0x30)
        : icon == 3                 ? QColor(0xcc, 0x22, 0x22)
                                    : QColor(0x5b, 0x7f, 0xa6);
    const int side = qMin(size.width(), size.height()) - 4;
    const QRect disc(QPoint((size.width() - side) / 2, (size.height() - side) / 2), QSize(side, side));
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawEllipse(disc);
    static const QStringList letters = { u"i"_s, u"i"_s, u"!"_s, u"\u00d7"_s, u"?"_s };
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(side * 2 / 3);
    painter.setFont(font);
    painter.setPen(icon == 2 ? Qt::black : Qt::white);
    painter.drawText(disc, Qt::AlignCenter, icon < letters.size() ? letters[icon] : QString::number(icon));
    return pixmap;
}

} // namespace

QPixmap messagePicture(int icon)
{
    if (icon < 0 || icon > 12)
        icon = 0;
    const QString path = folders::resourcesFolder() + u"/pictures/message/"_s + QLatin1String(kFiles[icon]);
    if (QFile::exists(path)) {
        QPixmap pixmap(path);
        if (!pixmap.isNull())
            return pixmap;
    }
    return drawnFallback(icon);
}

} // namespace qiv::Message
