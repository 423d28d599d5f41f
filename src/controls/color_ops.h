// Colour arithmetic of the own buttons' faces: offset, blend toward white, average.
#pragma once

#include <QColor>

namespace qiv {

// Each of red, green and blue moved by k and clamped to 0..255.
QColor OffsetColor(const QColor &color, int k);

// Red and green moved by k, blue by blue*k/192 (truncated toward zero),
// each clamped to 0..255: the cooler shift of the second button's XP look.
QColor OffsetColorXP(const QColor &color, int k);

// Each channel x becomes x*(255-k)/255 + k (the division truncated, the
// result capped at 255): the colour moved k/255 of the way toward white.
QColor BlendColors(const QColor &color, int k);

// Each channel (a+b)/2, an exact half going to the even neighbour.
QColor AverageColor(const QColor &a, const QColor &b);

// A colour written the way the faces' tables write it, 0xRRGGBB.
inline QColor rgbHex(unsigned value)
{
    return QColor::fromRgb(QRgb(0xFF000000u | value));
}

// The faces are described as colours moved by whole steps, one step after
// the other, each clamped: with F = B + 8, F - 96 is (B + 8) - 96. Tone lets
// a face say exactly that.
class Tone {
public:
    Tone(const QColor &color)
        : m_color(color)
    {
    } // NOLINT: a colour is a tone
    Tone operator+(int k) const { return Tone(OffsetColor(m_color, k)); }
    Tone operator-(int k) const { return Tone(OffsetColor(m_color, -k)); }
    operator QColor() const { return m_color; } // NOLINT
    const QColor &color() const { return m_color; }

private:
    QColor m_color;
};

} // namespace qiv
