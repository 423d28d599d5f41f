// Style 10, the skinned look: a fixed glossy picture stretched to the button in nine pieces.
#include "controls/button_looks.h"

#include "controls/button_regions.h"
#include "controls/look_notation.h"
#include "controls/skinned_faces.h"

namespace qiv {

using namespace look;

namespace {

QColor colour(QRgb rgb)
{
    // QColor::fromRgb ignores any alpha in the QRgb and gives an opaque colour.
    return QColor::fromRgb(rgb);
}

void paintFace(QImage &im, int w, int h, const SkinnedFace &face)
{
    // The centre fill comes first, so that the edge strips and corner patches painted afterwards
    // lie on top of it.
    FillRect(im, 18, 11, w - 16, h - 8, colour(face.centre));

    // Corner patches, each only inside the rounded outline; the rest of the
    // patch area keeps what was there.
    for (int y = 0; y < RoundOutline::kTopRows; ++y)
        for (int x = RoundOutline::topLeft[y]; x <= 17; ++x)
            pixel(im, x, y, colour(face.topLeft[y][x]));
    // Here k counts rows up from the bottom, and the picture row is 9 - k. Picture row 9 therefore
    // lands on image row h - 1.
    for (int k = 0; k < RoundOutline::kBottomRows; ++k)
        for (int x = RoundOutline::bottomLeft[k]; x <= 17; ++x)
            pixel(im, x, h - 1 - k, colour(face.bottomLeft[9 - k][x]));
    // The right patches start at column w - 17. topRight[y] is how far in from the right edge the
    // outline lies on row y.
    for (int y = 0; y < RoundOutline::kTopRows; ++y)
        for (int i = 0; w - 17 + i <= w - 1 - RoundOutline::topRight[y]; ++i)
            pixel(im, w - 17 + i, y, colour(face.topRight[y][i]));
    for (int k = 0; k < RoundOutline::kBottomRows; ++k)
        for (int i = 0; w - 17 + i <= w - 1 - RoundOutline::bottomRight[k]; ++i)
            pixel(im, w - 17 + i, h - 1 - k, colour(face.bottomRight[9 - k][i]));

    // The strips are 18 columns on the left (0 to 17), 17 on the right (w - 17 to w - 1), 12 rows
    // at the top and 11 at the bottom. Each strip has one colour per column or row, stretched
    // along the button.
    for (int x = 0; x < 18; ++x)
        column(im, x, 11, h - 11, colour(face.left[x]));
    for (int i = 0; i < 17; ++i)
        column(im, w - 17 + i, 11, h - 11, colour(face.right[i]));
    for (int y = 0; y < 12; ++y)
        row(im, y, 17, w - 18, colour(face.top[y]));
    for (int k = 0; k < 11; ++k)
        row(im, h - 11 + k, 17, w - 18, colour(face.bottom[k]));
}

} // namespace

void DrawStyleBNormal(FaceCanvas &canvas, const FaceInput &in)
{
    paintFace(canvas.image, in.width, in.height, skinnedFace(SkinnedFaceKind::Normal));
}

void DrawStyleBHot(FaceCanvas &canvas, const FaceInput &in)
{
    paintFace(canvas.image, in.width, in.height, skinnedFace(SkinnedFaceKind::Hot));
}

void DrawStyleBPressed(FaceCanvas &canvas, const FaceInput &in)
{
    paintFace(canvas.image, in.width, in.height, skinnedFace(SkinnedFaceKind::Pressed));
}

void DrawStyleBState(FaceCanvas &canvas, const FaceInput &in)
{
    switch (in.state) {
    case ButtonState::Hot:
        DrawStyleBHot(canvas, in);
        break;
    case ButtonState::Pressed:
        DrawStyleBPressed(canvas, in);
        break;
    case ButtonState::Normal:
    case ButtonState::Disabled:
        // Disabled has no picture of its own: it is drawn like Normal. Focus shows as the hot
        // picture.
        if (in.focused)
            DrawStyleBHot(canvas, in);
        else
            DrawStyleBNormal(canvas, in);
        break;
    }
}

} // namespace qiv
