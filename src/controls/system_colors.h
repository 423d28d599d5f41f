// The desktop colours the own controls draw with, in one table that can be fixed.
#pragma once

#include <QColor>
#include <QPalette>

#include <optional>

namespace qiv {

// The colours are named after the classic colour indexes the controls'
// colour properties may refer to (see byIndex), and taken from a QPalette.
struct SystemColors {
    QColor window; // 5: background of text fields
    QColor highlight; // 13: selected items
    QColor buttonFace; // 15
    QColor buttonShadow; // 16
    QColor grayText; // 17: disabled text
    QColor buttonText; // 18
    QColor buttonHighlight; // 20: the lit edge of a raised face
    QColor darkShadow; // 21: the outer dark edge of a raised face
    QColor light; // 22: the outer lit edge of a raised face
    QColor infoText; // 23: tooltip text
    QColor infoBackground; // 24: tooltip background

    static SystemColors fromPalette(const QPalette &palette);

    // The fixed table while one is set, else the given palette's colours.
    // Read at every paint, so a changed palette shows at the next repaint.
    static SystemColors current(const QPalette &palette);
    static SystemColors current();
    // Fixes the table (tests, screenshots); std::nullopt follows the palette again.
    static void setOverride(std::optional<SystemColors> colors);

    // The colour of a classic colour index; nothing for an index the table lacks.
    std::optional<QColor> byIndex(int index) const;

    bool operator==(const SystemColors &) const = default;
};

// Colours stored as numbers keep red in the low byte, then green, then blue;
// a number with the top bit set names a colour of the table by its low byte.
// Gives the packed RGB value, or -1 for an index the table lacks.
qint64 TranslateColor(quint32 value, const SystemColors &colors);

quint32 toPackedColor(const QColor &color);
QColor fromPackedColor(quint32 value);

} // namespace qiv
