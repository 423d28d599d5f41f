// The desktop colours the own controls draw with, in one table that can be fixed.
#include "controls/system_colors.h"

#include <QGuiApplication>

namespace qiv {

namespace {

// One slot, built on first use, is shared by every call. It stays empty until setOverride fills
// it.
std::optional<SystemColors> &overrideSlot()
{
    static std::optional<SystemColors> slot;
    return slot;
}

} // namespace

SystemColors SystemColors::fromPalette(const QPalette &palette)
{
    SystemColors c;
    c.window = palette.color(QPalette::Active, QPalette::Base);
    c.highlight = palette.color(QPalette::Active, QPalette::Highlight);
    c.buttonFace = palette.color(QPalette::Active, QPalette::Button);
    c.buttonShadow = palette.color(QPalette::Active, QPalette::Dark);
    // grayText is the only colour taken from the Disabled group. Every other colour comes from the
    // Active group.
    c.grayText = palette.color(QPalette::Disabled, QPalette::ButtonText);
    c.buttonText = palette.color(QPalette::Active, QPalette::ButtonText);
    c.buttonHighlight = palette.color(QPalette::Active, QPalette::Light);
    c.darkShadow = palette.color(QPalette::Active, QPalette::Shadow);
    c.light = palette.color(QPalette::Active, QPalette::Midlight);
    c.infoText = palette.color(QPalette::Active, QPalette::ToolTipText);
    c.infoBackground = palette.color(QPalette::Active, QPalette::ToolTipBase);
    return c;
}

// A set override wins over whatever palette is passed in.
SystemColors SystemColors::current(const QPalette &palette)
{
    if (overrideSlot())
        return *overrideSlot();
    return fromPalette(palette);
}

SystemColors SystemColors::current()
{
    return current(QGuiApplication::palette());
}

void SystemColors::setOverride(std::optional<SystemColors> colors)
{
    overrideSlot() = std::move(colors);
}

// An index not listed here gives nullopt.
std::optional<QColor> SystemColors::byIndex(int index) const
{
    switch (index) {
    case 5:
        return window;
    case 13:
        return highlight;
    case 15:
        return buttonFace;
    case 16:
        return buttonShadow;
    case 17:
        return grayText;
    case 18:
        return buttonText;
    case 20:
        return buttonHighlight;
    case 21:
        return darkShadow;
    case 22:
        return light;
    case 23:
        return infoText;
    case 24:
        return infoBackground;
    default:
        return std::nullopt;
    }
}

// Red goes in the low byte, green in the next and blue in the third, and alpha is dropped. For
// example, rgb(0x12, 0x34, 0x56) packs to 0x563412.
quint32 toPackedColor(const QColor &color)
{
    return quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
}

QColor fromPackedColor(quint32 value)
{
    return QColor::fromRgb(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

qint64 TranslateColor(quint32 value, const SystemColors &colors)
{
    // With the top bit clear, the value is already a packed colour and is returned unchanged.
    if ((value & 0x80000000u) == 0)
        return value;
    // With the top bit set, the low byte selects a colour through byIndex. The wider return type
    // lets -1 mark an unknown index apart from every quint32 colour.
    const std::optional<QColor> color = colors.byIndex(int(value & 0xFF));
    if (!color)
        return -1;
    return toPackedColor(*color);
}

} // namespace qiv
