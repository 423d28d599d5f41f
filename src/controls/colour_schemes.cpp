// The nine colour schemes: the button looks each sets and the gradient each paints.
#include "controls/colour_schemes.h"

#include "controls/twips.h"

#include <QPainter>
#include <QRegion>

#include <algorithm>

namespace qiv {

namespace {

constexpr ColourScheme kSchemes[9] = {
    { 10, 3, 3, 50, 50, 100 },
    { 5, 3, 1, 30, 70, 20 },
    { 8, 5, 0, 30, 70, 140 },
    { 8, 4, 1, 70, 100, 120 },
    { 9, 6, 1, 140, 140, 100 },
    { 7, 7, 0, 110, 10, 100 },
    { 0, 4, 3, 10, 10, 10 },
    { 6, 1, 3, 70, 10, 10 },
    { 2, 2, 3, 150, 0, 0 },
};

// Step i in pixels; a rectangle given with its corners swapped is the same rectangle.
QRect stepRect(int i, const QSize &outer, int right, int bottom, int top)
{
    const QPoint a(twipsToPixels(i), twipsToPixels(top + i));
    const QPoint b(twipsToPixels(outer.width() - i - right), twipsToPixels(outer.height() - i - bottom));
    return QRect(
        QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())), QPoint(std::max(a.x(), b.x()), std::max(a.y(), b.y())));
}

} // namespace

const ColourScheme *colourScheme(int k)
{
    return k >= 1 && k <= 9 ? &kSchemes[k - 1] : nullptr;
}

QColor SchemeStepColour(int k, int step)
{
    const ColourScheme *s = colourScheme(k);
    if (!s)
        return {};
    const auto channel = [step](int base) { return std::clamp(base + step, 0, 255); };
    return QColor(channel(s->red), channel(s->green), channel(s->blue));
}

void PaintSchemeGradient(QImage &image, int k, int steps, const QSize &outerTwips, int right, int bottom, int top)
{
    if (!colourScheme(k) || steps < 1 || image.isNull())
        return;
    // A pixel ends in the colour of the last step that covers it, so each
    // step paints only what the next one leaves: a band, not a whole fill.
    QPainter painter(&image);
    QRect current = stepRect(1, outerTwips, right, bottom, top);
    for (int i = 1; i <= steps; ++i) {
        const QRect next = i < steps ? stepRect(i + 1, outerTwips, right, bottom, top) : QRect();
        const QColor colour = SchemeStepColour(k, i);
        for (const QRect &part : QRegion(current) - QRegion(next))
            painter.fillRect(part, colour);
        current = next;
    }
}

} // namespace qiv
