// The simple-mode windows' labels, large buttons and pictures.
#include "simple_mode/page_parts.h"

#include "controls/style_button.h"
#include "controls/twips.h"

#include <QHash>
#include <QIcon>
#include <QLabel>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace qiv::simple {

namespace {

// Theme icon names tried in order; the letter and colour draw the tile used when none is found.
struct Picture {
    QStringList themeNames;
    QChar letter;
    QColor colour;
};

// Built once, at the first call, keyed by the names the page windows pass to makePicture and
// makePageButton.
const QHash<QString, Picture> &pictures()
{
    static const QHash<QString, Picture> table {
        { u"expert"_s, { { u"applications-engineering"_s, u"preferences-system"_s }, u'A', QColor(40, 90, 160) } },
        { u"guided"_s, { { u"help-browser"_s, u"help-about"_s }, u'B', QColor(60, 140, 70) } },
        { u"create"_s, { { u"document-new"_s }, u'N', QColor(40, 110, 180) } },
        { u"open"_s, { { u"folder-open"_s, u"document-open"_s }, u'O', QColor(200, 150, 40) } },
        { u"settings"_s, { { u"preferences-system"_s, u"emblem-system"_s }, u'S', QColor(110, 110, 120) } },
        { u"exit"_s, { { u"application-exit"_s, u"system-log-out"_s }, u'X', QColor(170, 50, 50) } },
        { u"search"_s, { { u"system-search"_s, u"edit-find"_s }, u'F', QColor(40, 110, 180) } },
        { u"submit"_s, { { u"document-send"_s, u"list-add"_s }, u'+', QColor(60, 140, 70) } },
        { u"research"_s, { { u"x-office-document"_s, u"accessories-text-editor"_s }, u'R', QColor(150, 70, 150) } },
        { u"summary"_s, { { u"accessories-text-editor"_s, u"text-x-generic"_s }, u'S', QColor(40, 130, 160) } },
        { u"translate"_s, { { u"accessories-dictionary"_s, u"preferences-desktop-locale"_s }, u'T', QColor(200, 120, 40) } },
        { u"back"_s, { { u"go-previous"_s }, u'<', QColor(110, 110, 120) } },
    };
    return table;
}

// A rounded tile with a letter, for a picture the icon theme lacks.
QPixmap drawnPicture(const Picture &picture, int size)
{
    // Filled transparent, so the corners outside the rounded tile stay see-through.
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(picture.colour);
    // The border is the fill colour darkened, the tile itself plain colour.
    painter.setPen(picture.colour.darker(140));
    // For size 32: margin 2, so a 28 by 28 tile at (2, 2) with corner radius 6.4, and a letter 16
    // pixels high.
    const qreal margin = size / 16.0;
    painter.drawRoundedRect(QRectF(margin, margin, size - 2 * margin, size - 2 * margin), size / 5.0, size / 5.0);
    QFont font(u"Tahoma"_s);
    font.setBold(true);
    font.setPixelSize(size / 2);
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString(picture.letter));
    return pixmap;
}

} // namespace

QLabel *makeLabel(QWidget *parent, const QString &name, const QRect &twips, const QString &text, qreal pointSize,
    bool bold)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    // The twips rectangle is converted as x, y, width, height to the label's pixel geometry.
    label->setGeometry(twipsToPixelsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont font(u"Tahoma"_s);
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    label->setFont(font);
    return label;
}

StyleButton *makePageButton(
    QWidget *parent, const QString &name, const QRect &twips, const QString &caption, const QString &picture)
{
    auto *button = new StyleButton(caption, parent);
    button->setObjectName(name);
    button->setFont(QFont(u"Tahoma"_s, 8));
    button->setGeometry(twipsToPixelsRect(twips.x(), twips.y(), twips.width(), twips.height()));
    // An empty picture name leaves a text-only button; otherwise a 32-pixel picture is set on it.
    if (!picture.isEmpty()) {
        button->setIcon(QIcon(pagePicture(picture, 32)));
        button->setIconSize(32);
        button->setIconAlign(3);
    }
    return button;
}

QLabel *makePicture(QWidget *parent, const QString &name, const QRect &twips, const QString &picture)
{
    auto *box = new QLabel(parent);
    box->setObjectName(name);
    const QRect pixels = twipsToPixelsRect(twips.x(), twips.y(), twips.width(), twips.height());
    box->setGeometry(pixels);
    box->setAlignment(Qt::AlignCenter);
    // Sized to the box's shorter side, so the square picture fits whole and sits centred.
    box->setPixmap(pagePicture(picture, std::min(pixels.width(), pixels.height())));
    return box;
}

QPixmap pagePicture(const QString &picture, int size)
{
    const auto found = pictures().constFind(picture);
    // An unknown name falls back to a grey "?" tile with no theme names, which is therefore always
    // drawn.
    const Picture entry = found != pictures().constEnd() ? *found : Picture { {}, u'?', QColor(110, 110, 120) };
    for (const QString &name : entry.themeNames) {
        // The first theme name present that yields a non-null pixmap wins; when none does, the
        // tile is drawn at the requested size.
        if (QIcon::hasThemeIcon(name)) {
            const QPixmap themed = QIcon::fromTheme(name).pixmap(size, size);
            if (!themed.isNull())
                return themed;
        }
    }
    return drawnPicture(entry, size);
}

} // namespace qiv::simple
