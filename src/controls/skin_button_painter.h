// One picture of the second own button: its palette, its seven looks and its caption.
#pragma once

#include "controls/system_colors.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QSize>
#include <QString>

namespace qiv {

// The six colours a look draws with.
struct SkinColors {
    QColor face;
    QColor light;
    QColor highlight;
    QColor shadow;
    QColor darkShadow;
    QColor text;

    bool operator==(const SkinColors &) const = default;
};

// ColorScheme 2 derives the colours from BackColor and ForeColor, 3 is a
// fixed grey, any other value takes the desktop's colours.
SkinColors SkinPalette(int colorScheme, const QColor &backColor, const QColor &foreColor, const SystemColors &system);

// The button is drawn resting or pressed; it has no hot state.
enum class SkinState { Normal = 0, Pressed = 2 };

struct SkinPaintInput {
    QSize size;
    int buttonType = 2;
    SkinState state = SkinState::Normal;
    bool enabled = true;
    bool focused = false;
    bool showFocusRect = true;
    // Looks as the window's default button: it is the default button and no
    // other own button holds the focus, or it holds the focus itself.
    bool displayAsDefault = false;
    QString caption;
    QFont font;
    SkinColors colors;
};

// The caption as it shows: a single "&" marks the next letter and is not
// shown, "&&" shows one "&".
QString shownCaption(const QString &caption);

// The button's picture; a null image for a button without height or width.
QImage DrawSkinButton(const SkinPaintInput &in);

} // namespace qiv
