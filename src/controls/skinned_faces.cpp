// The three fixed pictures of the skinned look: edge lines, centre and corner patches.
#include "controls/skinned_faces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

namespace qiv {

namespace {

// Each array holds one edge's colour lines as packed 0xRRGGBB values. Left and top run from the
// outer line inward, and right and bottom from their inner end outward. Every length matches the
// SkinnedFace array it is copied into.
struct EdgeColours {
    unsigned centre;
    std::array<unsigned, 18> left;
    std::array<unsigned, 17> right;
    std::array<unsigned, 12> top;
    std::array<unsigned, 11> bottom;
};

constexpr EdgeColours kNormal {
    0xE8E7EA,
    { 0xF7F7F7, 0xA0A0A0, 0x999999, 0xC3C3C3, 0xC9C9C9, 0xD5D5D5, 0xD7D7D7, 0xDFDFDF, 0xE0E0E0, 0xE0E0E0, 0xE4E4E4,
        0xE6E8E6, 0xE7E7E8, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA },
    { 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE8E7EA, 0xE7E7E7, 0xE6E6E6, 0xE4E4E4, 0xE0E0E0, 0xE0E0E0, 0xDEDEDE, 0xD9D9D9,
        0xD3D3D3, 0xCCCCCC, 0xC3C3C3, 0xA3A3A3, 0x9C9C9C, 0xF6F6F6 },
    { 0x6A6967, 0xF6F4F5, 0xF4F2F3, 0xEEEEEE, 0xEBEBEB, 0xEAE8EB, 0xEAE8EB, 0xEAEAEA, 0xE1E1E1, 0xE3E2E5, 0xE8E7EA,
        0xE9EBE8 },
    { 0xE9EBE8, 0xEFF1EE, 0xF2F2F2, 0xF5F5F5, 0xFEFEFF, 0xFFFFFF, 0xFDFDFD, 0xFEFEFE, 0xFBFBFB, 0x545454, 0xC5C5C5 },
};

constexpr EdgeColours kHot {
    0x6AA6E2,
    { 0xF7F7F7, 0x9EA0B0, 0x132E71, 0x145FBD, 0x2773D1, 0x317FD4, 0x3D8CD9, 0x4B94D9, 0x4F94D7, 0x559CDC, 0x579BDC,
        0x62A3E3, 0x65A2E3, 0x67A3E2, 0x65A1E0, 0x6AA6E3, 0x6AA6E3, 0x6AA6E2 },
    { 0x6AA6E2, 0x6AA6E2, 0x64A4E1, 0x63A3E0, 0x63A3E0, 0x61A1E1, 0x5B9FE0, 0x5598DE, 0x5297DC, 0x4B93DB, 0x398DD6,
        0x2D7FD1, 0x2674D6, 0x135DC0, 0x14357C, 0x989BAB, 0xF6F6F6 },
    { 0x080645, 0xC9D4F1, 0xBDC8E5, 0xA1C0E8, 0x98B8E0, 0x8EB4E3, 0x8BB1E0, 0x7FB4E9, 0x6399CE, 0x64A0DD, 0x6AA6E2,
        0x76ACE6 },
    { 0x76ACE6, 0x81B6F1, 0x8ABDF3, 0x92C5FC, 0x97CEF8, 0x9ED5FE, 0xA3DDF7, 0xADE6FF, 0xC5E2E9, 0x405D63, 0xC5C5C5 },
};

constexpr EdgeColours kPressed {
    0x6A9BCC,
    { 0xF7F7F7, 0x9B9DA9, 0x172D63, 0x1D5AA6, 0x2E6CB9, 0x3877BC, 0x4282C1, 0x4E89C2, 0x528AC1, 0x5791C5, 0x5991C5,
        0x6398CC, 0x6596CC, 0x6797CB, 0x6595C9, 0x6A9ACC, 0x6A9ACC, 0x6A9BCC },
    { 0x6A9BCC, 0x6A9BCC, 0x6498CA, 0x6397C9, 0x6397C9, 0x6295CA, 0x5D94C9, 0x578EC6, 0x558CC4, 0x4E88C3, 0x3E82BE,
        0x3476B9, 0x2D6DBD, 0x1C58A8, 0x19336D, 0x9497A4, 0xF6F6F6 },
    { 0x0A093C, 0xBEC7DE, 0xB2BCD3, 0x9AB3D4, 0x92ACCC, 0x8AA8CF, 0x87A5CC, 0x7DA7D2, 0x628EB9, 0x6494C6, 0x6A9BCC,
        0x75A1D0 },
    { 0x75A1D0, 0x7FAADA, 0x87B0DC, 0x8EB8E4, 0x93BFE1, 0x99C6E7, 0x9DCCE2, 0xA6D5E9, 0xBAD2D7, 0x3E565A, 0xC5C5C5 },
};

// Rows of the patches that the face's picture fixes exactly.
constexpr std::array<unsigned, 12> kNormalTopLeftRow0 { 0xFEFEFE, 0xE6E6E6, 0xACACAC, 0x7A7A7A, 0x6C6C6C, 0x6B6B6B,
    0x6F6F6F, 0x6F6F71, 0x707072, 0x666867, 0x6B6D6C, 0x6A6967 };
constexpr std::array<unsigned, 12> kHotTopLeftRow0 { 0xFEFEFE, 0xE5E5E6, 0xA5A5A9, 0x5E5E6C, 0x292748, 0x0C0D37,
    0x060737, 0x050636, 0x06063A, 0x070841, 0x070745, 0x080645 };
constexpr std::array<unsigned, 12> kPressedTopLeftRow0 { 0xFEFEFE, 0xE4E4E5, 0xA2A2A5, 0x5C5C67, 0x292742, 0x0D0E30,
    0x090A30, 0x08092F, 0x090933, 0x0A0A39, 0x0A0A3C, 0x0A093C };
constexpr std::array<unsigned, 17> kHotTopLeftRow5 { 0xFEFEFE, 0xC9C9CD, 0x172588, 0x002192, 0x003AA1, 0x3373D5,
    0x6FA3DF, 0x76A8DD, 0x73A5D8, 0x80AEDF, 0x7DADDB, 0x84B0DF, 0x86B2DF, 0x88B1DF, 0x8DB5E1, 0x8EB5E3, 0x8EB4E3 };
constexpr std::array<unsigned, 12> kBottomRightLastRow { 0xC5C5C5, 0xC5C5C5, 0xC6C6C6, 0xC6C6C6, 0xC6C6C6, 0xC9C9C9,
    0xCECECE, 0xD7D7D7, 0xE1E1E1, 0xECECEC, 0xF6F6F6, 0xFDFDFD };

constexpr unsigned kHalo = 0xFEFEFE;

// The tables carry only red, green and blue, so a full alpha byte is ORed in to make the pixel
// opaque.
QRgb opaque(unsigned rgb)
{
    return 0xFF000000u | rgb;
}

// This is a linear blend per channel, rounded to the nearest integer: t 0 gives a and t 1 gives b.
// For example, red 0 and 255 at t 0.5 gives lround(127.5) = 128. The inputs' alpha is ignored, and
// qRgb makes the result opaque.
QRgb mix(QRgb a, QRgb b, double t)
{
    const auto channel = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return qRgb(channel(qRed(a), qRed(b)), channel(qGreen(a), qGreen(b)), channel(qBlue(a), qBlue(b)));
}

// An edge's colours from its outer line inward, read at a fractional depth;
// beyond the outer line they fade into a light halo.
struct Profile {
    std::vector<QRgb> colours;
    int darkLine; // the index of the outline's darkest line

    // A negative index lies beyond the outer line and fades toward the halo by min(1, -1.2 *
    // index). So -0.5 gives 0.6, and from about -0.83 on the pixel is pure halo. An index past the
    // last line clamps to the innermost colour. Otherwise it interpolates, so 2.25 lies a quarter
    // of the way from colours[2] to colours[3].
    QRgb at(double index) const
    {
        if (index < 0)
            return mix(colours.front(), opaque(kHalo), std::min(1.0, -1.2 * index));
        index = std::min(index, double(colours.size() - 1));
        const int low = int(std::floor(index));
        const int high = std::min(low + 1, int(colours.size()) - 1);
        return mix(colours[size_t(low)], colours[size_t(high)], index - low);
    }
};

// A corner continues its two edges round a quarter circle through their dark
// lines, blending the side's and the top's (or bottom's) shading by the
// angle. side and across are distances from the button's edges, 0 on the edge.
QRgb cornerColour(const Profile &sideProfile, const Profile &edgeProfile, int side, int across)
{
    constexpr double radius = 8.5;
    // The centre sits one radius beyond the middle of each dark line, so a pixel on that line
    // level with the centre has depth 0. For left with top this gives cx = 2 + 0.5 + 8.5 = 11 and
    // cy = 0 + 0.5 + 8.5 = 9.
    const double cx = sideProfile.darkLine + 0.5 + radius;
    const double cy = edgeProfile.darkLine + 0.5 + radius;
    const double px = side + 0.5;
    const double py = across + 0.5;
    // Pixels below the centre row are on the straight side and take its colour; for left with top
    // that is every across of 9 or more. Pixels inward of the centre column take the edge's colour
    // for their row.
    if (py > cy)
        return sideProfile.colours[size_t(side)];
    if (px > cx)
        return edgeProfile.colours[size_t(across)];
    const double vx = cx - px;
    const double vy = cy - py;
    // depth is 0 on the dark-line arc, positive inward and negative outward. For the top-left
    // pixel (0, 0): vx is 10.5, vy is 8.5 and the distance is about 13.51, so depth is about
    // -5.01. Both profiles are then read far outside and give the halo.
    const double depth = radius - std::hypot(vx, vy);
    // toEdge is 0 for a pixel level with the centre and 1 for one straight above or below it. It
    // weights the edge profile against the side's.
    const double toEdge = std::atan2(vy, vx) / (std::numbers::pi / 2);
    const QRgb shading
        = mix(sideProfile.at(sideProfile.darkLine + depth), edgeProfile.at(edgeProfile.darkLine + depth), toEdge);
    // Round the bend the dark line runs thicker, most at 45 degrees, as
    // light falls off a curved rim.
    const QRgb darkLine = mix(
        sideProfile.colours[size_t(sideProfile.darkLine)], edgeProfile.colours[size_t(edgeProfile.darkLine)], toEdge);
    // band is 1 for depth up to 1 and falls linearly to 0 at depth 2.5. It is 0 outside the arc.
    // The sine weight is 0 at toEdge 0 and 1 and peaks at 1 when toEdge is 0.5.
    const double band = depth < 0 ? 0.0 : std::clamp((2.5 - depth) / 1.5, 0.0, 1.0);
    return mix(shading, darkLine, band * std::sin(toEdge * std::numbers::pi));
}

// reversed flips the right and bottom tables, so index 0 is always the outer line, as
// cornerColour's side and across distances expect.
template <size_t N> Profile profile(const std::array<unsigned, N> &colours, int darkLine, bool reversed)
{
    Profile p { {}, darkLine };
    for (size_t i = 0; i < N; ++i)
        p.colours.push_back(opaque(colours[reversed ? N - 1 - i : i]));
    return p;
}

// This writes N values starting at row, so the caller must leave N slots. For example,
// &topLeft[0][6] with 12 values fills columns 6 to 17.
template <size_t N> void copyRow(QRgb *row, const std::array<unsigned, N> &colours)
{
    for (size_t i = 0; i < N; ++i)
        row[i] = opaque(colours[i]);
}

SkinnedFace build(const EdgeColours &e, SkinnedFaceKind kind)
{
    SkinnedFace f {};
    f.centre = opaque(e.centre);
    copyRow(f.left, e.left);
    copyRow(f.right, e.right);
    copyRow(f.top, e.top);
    copyRow(f.bottom, e.bottom);

    // The darkLine indices count from the outer line, after any reversal.
    const Profile left = profile(e.left, 2, false);
    const Profile right = profile(e.right, 2, true);
    const Profile top = profile(e.top, 0, false);
    const Profile bottom = profile(e.bottom, 1, true);
    for (int y = 0; y < 11; ++y) {
        for (int x = 0; x < 18; ++x)
            f.topLeft[y][x] = cornerColour(left, top, x, y);
        // topRight's column i counts from the inner end, so its distance from the right edge is 16
        // - i; i = 16 is the outermost column.
        for (int i = 0; i < 17; ++i)
            f.topRight[y][i] = cornerColour(right, top, 16 - i, y);
    }
    for (int j = 0; j < 10; ++j) {
        for (int x = 0; x < 18; ++x)
            f.bottomLeft[j][x] = cornerColour(left, bottom, x, 9 - j);
        for (int i = 0; i < 17; ++i)
            f.bottomRight[j][i] = cornerColour(right, bottom, 16 - i, 9 - j);
    }

    // The fixed rows must follow the computed loops, because they overwrite computed pixels. Every
    // kind replaces row 0 from column 6, and Hot also replaces row 5 from column 1.
    switch (kind) {
    case SkinnedFaceKind::Normal:
        copyRow(&f.topLeft[0][6], kNormalTopLeftRow0);
        break;
    case SkinnedFaceKind::Hot:
        copyRow(&f.topLeft[0][6], kHotTopLeftRow0);
        copyRow(&f.topLeft[5][1], kHotTopLeftRow5);
        break;
    case SkinnedFaceKind::Pressed:
        copyRow(&f.topLeft[0][6], kPressedTopLeftRow0);
        break;
    }
    // This runs for every kind, filling columns 0 to 11 of the last bottom-right row.
    copyRow(&f.bottomRight[9][0], kBottomRightLastRow);
    // Row 10 of the top patches joins the edge columns below it.
    for (int x = 0; x < 18; ++x)
        f.topLeft[10][x] = f.left[x];
    for (int i = 0; i < 17; ++i)
        f.topRight[10][i] = f.right[i];
    return f;
}

} // namespace

// All three faces are built together on the first call and kept for the life of the program, so
// the returned reference stays valid. C++ runs each static initialiser once, even if first calls
// happen at the same time. A kind outside the switch gets the normal face.
const SkinnedFace &skinnedFace(SkinnedFaceKind kind)
{
    static const SkinnedFace normal = build(kNormal, SkinnedFaceKind::Normal);
    static const SkinnedFace hot = build(kHot, SkinnedFaceKind::Hot);
    static const SkinnedFace pressed = build(kPressed, SkinnedFaceKind::Pressed);
    switch (kind) {
    case SkinnedFaceKind::Hot:
        return hot;
    case SkinnedFaceKind::Pressed:
        return pressed;
    case SkinnedFaceKind::Normal:
        break;
    }
    return normal;
}

} // namespace qiv
