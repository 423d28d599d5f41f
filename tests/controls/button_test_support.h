// A fixed desktop-colour table and pixel helpers for the own controls' tests.
#pragma once

#include "controls/button_face.h"
#include "controls/system_colors.h"

#include <QImage>

#include <functional>

namespace qiv::test {

// Colours that never change from one machine to the next.
inline SystemColors fixedSystemColors()
{
    const auto c = [](unsigned rgb) { return QColor::fromRgb(QRgb(0xFF000000u | rgb)); };
    SystemColors s;
    s.window = c(0xFFFFFF);
    s.highlight = c(0x316AC5);
    s.buttonFace = c(0xECE9D8);
    s.buttonShadow = c(0xACA899);
    s.grayText = c(0xA0A090);
    s.buttonText = c(0x000000);
    s.buttonHighlight = c(0xFFFFFF);
    s.darkShadow = c(0x716F64);
    s.light = c(0xF1EFE2);
    s.infoText = c(0x000001);
    s.infoBackground = c(0xFFFFE1);
    return s;
}

// Fixes the desktop colours for as long as it lives.
class FixedSystemColors {
public:
    explicit FixedSystemColors(const SystemColors &colors = fixedSystemColors()) { SystemColors::setOverride(colors); }
    ~FixedSystemColors() { SystemColors::setOverride(std::nullopt); }
    FixedSystemColors(const FixedSystemColors &) = delete;
    FixedSystemColors &operator=(const FixedSystemColors &) = delete;
};

// A pixel as 0xRRGGBB, the way the faces' tables write colours.
inline unsigned rgbAt(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

inline QColor hex(unsigned rgb)
{
    return QColor::fromRgb(QRgb(0xFF000000u | rgb));
}

inline FaceInput faceInput(int w, int h, ButtonState state, bool focused = false)
{
    FaceInput in;
    in.width = w;
    in.height = h;
    in.state = state;
    in.focused = focused;
    in.system = fixedSystemColors();
    in.backColor = in.system.buttonFace;
    in.highlightColor = in.system.highlight;
    return in;
}

// Paints one face over a surface filled with a marker colour, so that what a
// face leaves alone can be seen.
inline constexpr unsigned kUntouched = 0x123456;

inline QImage paintFace(const std::function<void(FaceCanvas &, const FaceInput &)> &painter, const FaceInput &in)
{
    FaceCanvas canvas { QImage(in.width, in.height, QImage::Format_RGB32), hex(kUntouched) };
    canvas.image.fill(hex(kUntouched));
    painter(canvas, in);
    return canvas.image;
}

} // namespace qiv::test
