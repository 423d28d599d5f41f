// Twips geometry of widgets.
#include "controls/twips_geometry.h"

#include "controls/twips.h"

#include <QVariant>
#include <QWidget>

namespace qiv {

namespace {

// The widget's dynamic property holding the twips rectangle last set.
constexpr char kProperty[] = "qivTwipsRect";

QRect pixelsOf(const QRect &twips)
{
    return twipsToPixelsRect(twips.x(), twips.y(), twips.width(), twips.height());
}

} // namespace

QRect twipsRect(const QWidget *widget)
{
    const QVariant stored = widget->property(kProperty);
    if (stored.isValid()) {
        const QRect twips = stored.toRect();
        // Stored twips count only while the widget still sits where they put it. For example, a
        // stored left of 25 gives pixel 2, and a widget moved elsewhere to x 10 reads back as 150.
        if (pixelsOf(twips) == widget->geometry())
            return twips;
    }
    const QRect pixels = widget->geometry();
    return { pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()), pixelsToTwips(pixels.width()),
        pixelsToTwips(pixels.height()) };
}

void setTwipsRect(QWidget *widget, const QRect &twips)
{
    // A negative size is clamped to zero in both the geometry and the stored twips, so the two
    // stay equal.
    const QRect kept(twips.x(), twips.y(), qMax(0, twips.width()), qMax(0, twips.height()));
    widget->setGeometry(pixelsOf(kept));
    widget->setProperty(kProperty, kept);
}

void setTwipsLeft(QWidget *widget, int left)
{
    // Each setter starts from the current twips, so the other three values stay exact.
    QRect r = twipsRect(widget);
    r.moveLeft(left);
    setTwipsRect(widget, r);
}

void setTwipsTop(QWidget *widget, int top)
{
    QRect r = twipsRect(widget);
    r.moveTop(top);
    setTwipsRect(widget, r);
}

void setTwipsWidth(QWidget *widget, int width)
{
    QRect r = twipsRect(widget);
    r.setWidth(width);
    setTwipsRect(widget, r);
}

void setTwipsHeight(QWidget *widget, int height)
{
    QRect r = twipsRect(widget);
    r.setHeight(height);
    setTwipsRect(widget, r);
}

} // namespace qiv
