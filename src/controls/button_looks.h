// The face painters of the own push button, one per look, and the Style that picks them.
#pragma once

#include "controls/button_face.h"

#include <QRect>

class QWidget;

namespace qiv {

// Styles 0 raised, 1 soft, 2 flat until hot, 3 etched, 4 office.
void DrawBasicFace(int style, FaceCanvas &canvas, const FaceInput &in);

// Style 5, the framed look: fixed colours, and the variant that derives its
// colours from BackColor and the ring colour.
void DrawStyleA(FaceCanvas &canvas, const FaceInput &in);
void DrawStyleACustom(FaceCanvas &canvas, const FaceInput &in);

// Style 6, the themed look: the current QStyle's push-button bevel in the
// theme state (1 normal, 2 hot, 3 pressed, 4 disabled, 5 default button),
// drawn into the face rectangle. False when themed faces are switched off.
bool DrawThemeFace(QImage &image, const QRect &face, int themeState, const QWidget *widget);
// Whether themed faces can be drawn; switched off, Style 6 falls back to
// the button's NonThemeStyle as on a desktop without visual styles.
bool visualStylesAvailable();
void setVisualStylesAvailable(bool available);

// Style 7, the soft-bevel look.
void DrawStyleC(FaceCanvas &canvas, const FaceInput &in);
// Style 8, the shadowed look.
void DrawStyleD(FaceCanvas &canvas, const FaceInput &in);
// Style 9, the glass look, and the lengths it measures from half the height.
void DrawStyleE(FaceCanvas &canvas, const FaceInput &in);
struct GlassLengths {
    int a, b, c, d, e, g, m;
};
GlassLengths glassLengths(int height);

// Style 10, the skinned look: picks the normal, hot or pressed face.
void DrawStyleBState(FaceCanvas &canvas, const FaceInput &in);
void DrawStyleBNormal(FaceCanvas &canvas, const FaceInput &in);
void DrawStyleBHot(FaceCanvas &canvas, const FaceInput &in);
void DrawStyleBPressed(FaceCanvas &canvas, const FaceInput &in);

// The distance of the icon from the face's edge in each Style.
int iconMarginForStyle(int style);

} // namespace qiv
