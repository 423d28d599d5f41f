// The three fixed pictures of the skinned look: edge lines, centre and corner patches.
#pragma once

#include <QRgb>

namespace qiv {

enum class SkinnedFaceKind { Normal, Hot, Pressed };

// One face. Right-hand and bottom pieces are counted from the inner end:
// right[0] is column W-17, right[16] column W-1; bottom[0] is row H-11,
// bottom[10] row H-1. Patch rows of the bottom patches run from H-10 down
// to H-1; patch columns of the right patches from W-17 to W-1. A patch
// pixel outside the rounded outline is never drawn.
struct SkinnedFace {
    QRgb centre;
    QRgb left[18];
    QRgb right[17];
    QRgb top[12];
    QRgb bottom[11];
    QRgb topLeft[11][18];
    QRgb topRight[11][17];
    QRgb bottomLeft[10][18];
    QRgb bottomRight[10][17];
};

const SkinnedFace &skinnedFace(SkinnedFaceKind kind);

} // namespace qiv
