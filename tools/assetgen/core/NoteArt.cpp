/*
 * Draws note arrows and hold pieces as images, with a NoteLook choosing outline, shine and shape.
 * Arrows are described once, pointing up in a unit box, and a matrix sizes, turns and centres them
 * for the lane. Hold pieces are drawn directly in pixels and take their fill from the lane
 * palette. Lanes index fixed tables without a check, so they must be 0 to 3.
 */
#include "tools/assetgen/core/NoteArt.h"

#include <array>
#include <cmath>
#include <numbers>

#include "platform/bitmap/VectorCanvas.h"
#include "tools/assetgen/common/Palette.h"

namespace assetgen {

namespace {

// An arrow pointing up in the box -1..1.
constexpr std::array<std::array<double, 2>, 7> kRound{
    {{0, -0.9}, {0.9, 0.02}, {0.4, 0.02}, {0.4, 0.86}, {-0.4, 0.86}, {-0.4, 0.02}, {-0.9, 0.02}}};
constexpr std::array<std::array<double, 2>, 7> kSquare{
    {{0, -0.92}, {0.86, -0.06}, {0.36, -0.06}, {0.36, 0.86}, {-0.36, 0.86}, {-0.36, -0.06}, {-0.86, -0.06}}};

// Rotation of the up arrow for each lane.
constexpr std::array<double, 4> kTurn{-0.5, 1.0, 0.0, 0.5};

// Points are shrunk towards the origin first and then moved by lift, where negative is towards the
// tip. The path returns to its first point so that the outline also covers the last side.
void arrowPath(platform::VectorCanvas& c, bool square, double shrink = 1, double lift = 0) {
    const auto& pts = square ? kSquare : kRound;
    c.moveTo(pts[0][0] * shrink, pts[0][1] * shrink + lift);
    for (size_t i = 1; i < pts.size(); ++i) c.lineTo(pts[i][0] * shrink, pts[i][1] * shrink + lift);
    c.lineTo(pts[0][0] * shrink, pts[0][1] * shrink + lift);
}

}  // namespace

Image drawArrow(const NoteLook& look, int lane, int size, double scale, uint32_t fill, double glow) {
    auto image = blank(size, size);
    // Pixels per arrow unit. For size 160 and scale 1 it is 68.8, so the round tip at 0.9 lies
    // 61.9 from the centre and leaves room for the outline within the 80 available.
    const double half = size / 2.0 * scale * 0.86;
    platform::Matrix m;
    m.scale(half, half);
    // Turned while still centred on the origin and moved afterwards; the other order would swing
    // the arrow out of the frame.
    m.rotate(kTurn[size_t(lane)] * std::numbers::pi);
    m.translate(size / 2.0, size / 2.0);
    {
        platform::VectorCanvas c(*image, m);
        if (glow > 0) {
            platform::Matrix box;
            box.createGradientBox(2.4, 2.4, 0, -1.2, -1.2);
            c.beginGradientFill(platform::GradientType::RADIAL, {0xFFFFFF, fill, fill}, {glow, glow * 0.6, 0},
                                {0, 150, 255}, &box);
            c.drawCircle(0, 0, 1.15);
            c.endFill();
        }
        const auto joint = look.square ? platform::JointStyle::MITER : platform::JointStyle::ROUND;
        // A stroke is centred on its path, so the doubled width puts outlineWidth on the outer
        // side.
        c.lineStyle(look.outlineWidth * 2, look.outline, 1, platform::LineScaleMode::NORMAL, platform::CapsStyle::ROUND,
                    joint, 2);
        platform::Matrix shade;
        shade.createGradientBox(2, 2, std::numbers::pi / 2, -1, -1);
        c.beginGradientFill(platform::GradientType::LINEAR,
                            {mixColor(fill, 0xFFFFFF, 0.3) & 0xFFFFFF, fill, mixColor(fill, 0x000000, 0.3) & 0xFFFFFF},
                            {1, 1, 1}, {0, 110, 255}, &shade);
        arrowPath(c, look.square);
        c.endFill();
        // Clears the stroke, so the highlight gets no outline.
        c.lineStyle();
        c.beginFill(0xFFFFFF, look.shine);
        arrowPath(c, look.square, 0.55, -0.12);
        c.endFill();
    }
    return image;
}

Image drawHold(const NoteLook& look, int lane, int width, int height, bool end) {
    auto image = blank(width, height);
    const uint32_t fill = palette::kLane[size_t(lane)];
    platform::VectorCanvas c(*image);
    const double inset = width * 0.22, border = width * 0.1;
    c.lineStyle(border, look.outline, 1, platform::LineScaleMode::NORMAL, platform::CapsStyle::NONE);
    c.beginFill(fill);
    if (end) {
        const double r = (width - 2 * inset) / 2;
        c.moveTo(inset, 0);
        // Two curves meet at the bottom centre. With width 52 and height 144 the sides end at
        // 124.24 and the tip at 138.8, leaving space for half the border.
        c.lineTo(inset, height - r - border);
        c.curveTo(inset, height - border, width / 2.0, height - border);
        c.curveTo(width - inset, height - border, width - inset, height - r - border);
        c.lineTo(width - inset, 0);
    } else {
        // Only the sides are stroked, since a line across the top or bottom would show as a bar
        // where slices meet.
        c.moveTo(inset, 0);
        c.lineTo(inset, height);
        c.moveTo(width - inset, height);
        c.lineTo(width - inset, 0);
        c.lineStyle();
        c.drawRect(inset, 0, width - 2 * inset, height);
    }
    c.endFill();
    c.lineStyle();
    c.beginFill(0xFFFFFF, look.shine);
    // On the tail the strip stops one body width early, before the rounding starts.
    c.drawRect(inset + border, 0, (width - 2 * inset) * 0.25, end ? height - (width - 2 * inset) : height);
    c.endFill();
    return image;
}

}  // namespace assetgen
