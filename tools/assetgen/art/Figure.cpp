/*
 * Draws one cartoon character, or just its head, from a Look (colours, proportions, hair, hat) and
 * a Pose (hand targets, face, lean, crouch). drawFigure lays out a skeleton in unscaled body
 * units, lets joint and reach solve knees and elbows, and turns the points into pen coordinates by
 * adding the pose's offset and then multiplying by the look's scale. It hands the scaled head
 * centre and radius to drawHead, which can also be called alone and sizes its features as
 * fractions of that radius. Later shapes cover earlier ones, so the order of the pen calls decides
 * what is visible.
 */
#include "tools/assetgen/art/Figure.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

namespace {

Pt add(Pt a, Pt b) { return {a.x + b.x, a.y + b.y}; }

// Two-bone reach from `root` towards `target`; picks the elbow that maximises `prefer`.
Pt joint(Pt root, Pt target, double l1, double l2, Pt prefer) {
    // The law of cosines gives the angle at the root between the upper bone and the line to the
    // target. Adding and subtracting that angle gives two mirrored elbows, both exactly l1 from
    // the root. The caller still has to place the far end, which it does with reach.
    double dx = target.x - root.x, dy = target.y - root.y;
    // The lower limit keeps the division by d below from dividing by zero when the target sits on
    // the root.
    double d = std::max(1e-3, std::hypot(dx, dy));
    // A target beyond full stretch is treated as just within it, so the limb keeps a slight bend.
    // With two bones of 73, a distance of 200 becomes 145.854, and the angle is acos(0.999), about
    // 2.6 degrees.
    d = std::min(d, (l1 + l2) * 0.999);
    // The clamp keeps rounding, or a target too close for two unequal bones, from pushing the
    // argument outside the domain of acos and producing NaN.
    double a = std::acos(std::clamp((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d), -1.0, 1.0));
    double base = std::atan2(dy, dx);
    Pt e1{root.x + l1 * std::cos(base + a), root.y + l1 * std::sin(base + a)};
    Pt e2{root.x + l1 * std::cos(base - a), root.y + l1 * std::sin(base - a)};
    // A dot product ranks the candidates by how far they lie along `prefer`; only its direction
    // matters, not its length. A tie goes to the first candidate.
    auto score = [&](Pt e) { return e.x * prefer.x + e.y * prefer.y; };
    return score(e1) >= score(e2) ? e1 : e2;
}

// Returns the target when it is within `length` of the root, otherwise the point at that length in
// the same direction. From (0, 0) towards (30, 40) with length 25, the distance is 50 and the
// result is (15, 20).
Pt reach(Pt root, Pt target, double length) {
    double dx = target.x - root.x, dy = target.y - root.y;
    double d = std::hypot(dx, dy);
    if (d <= length || d < 1e-6) return target;
    return {root.x + dx / d * length, root.y + dy / d * length};
}

// `hand` is already in pen coordinates, so the sizes and offsets here must be multiplied by `s` to
// match it. The head of the mic is drawn second and hides the upper end of the handle.
void drawMic(Pen& pen, const Look& look, Pt hand, double s) {
    Pt head{hand.x + look.facing * 6 * s, hand.y - 26 * s};
    pen.limb({hand, head}, 9 * s, look.mic, look.outline * s * 0.6, look.line);
    pen.ellipse(head.x, head.y, 9 * s, 9 * s, 0x303038, look.outline * s * 0.6, look.line);
}

void drawEyes(Pen& pen, const Look& look, const Pose& pose, double cx, double cy, double r) {
    const int f = look.facing;
    // The outline is specified for a head of radius 58 and shrinks with the head, but not below
    // one unit, so the face stays legible on tiny pixel figures. An outline of 5 on a radius of
    // 5.8 would give 0.4 and is raised to 1.
    const double line = std::max(1.0, look.outline * r / 58 * 0.8);
    for (int i = -1; i <= 1; i += 2) {
        // Both eyes shift towards the facing side by 0.2 of the radius, which turns the face
        // without needing a separate profile drawing.
        double ex = cx + f * 0.2 * r + i * 0.27 * r, ey = cy - 0.05 * r;
        switch (pose.face) {
            case Face::Miss:
                pen.stroke({{ex - 0.12 * r, ey - 0.1 * r}, {ex + i * 0.1 * r, ey}, {ex - 0.12 * r, ey + 0.1 * r}}, line,
                           look.line);
                break;
            case Face::Dead:
                pen.stroke({{ex - 0.1 * r, ey - 0.1 * r}, {ex + 0.1 * r, ey + 0.1 * r}}, line, look.line);
                pen.stroke({{ex + 0.1 * r, ey - 0.1 * r}, {ex - 0.1 * r, ey + 0.1 * r}}, line, look.line);
                break;
            case Face::Happy:
                pen.stroke({{ex - 0.12 * r, ey + 0.04 * r}, {ex, ey - 0.08 * r}, {ex + 0.12 * r, ey + 0.04 * r}}, line,
                           look.line);
                break;
            // Any face without its own case gets open eyes, so a new Face value still draws
            // something. Angry, Sad and Scared add brows on top.
            default: {
                // Scared enlarges the white while the line below shrinks the pupil, from 0.085 to
                // 0.05 of the radius.
                const double big = pose.face == Face::Scared ? 1.25 : 1;
                pen.ellipse(ex, ey, 0.13 * r * big, 0.19 * r * big, 0xFFFFFF, line * 0.7, look.line);
                const double pr = pose.face == Face::Scared ? 0.05 : 0.085;
                pen.ellipse(ex + (f * 0.03 + pose.look.x * 0.05) * r, ey + pose.look.y * 0.07 * r, pr * r, pr * 1.3 * r,
                            look.eyes);
                if (pose.face == Face::Angry)
                    pen.stroke({{ex - 0.16 * r, ey - 0.3 * r + i * -0.0}, {ex + 0.16 * r, ey - 0.3 * r + i * f * 0.08 * r}},
                               line * 1.3, look.line);
                // The sign of `i` mirrors the slope so the inner ends are the high ones: 0.34 of
                // the radius above the eye's centre, against 0.22 at the outer ends.
                if (pose.face == Face::Sad || pose.face == Face::Scared)
                    pen.stroke({{ex - 0.15 * r, ey - 0.28 * r - i * 0.06 * r}, {ex + 0.15 * r, ey - 0.28 * r + i * 0.06 * r}},
                               line, look.line);
            }
        }
    }
}

void drawMouth(Pen& pen, const Look& look, const Pose& pose, double cx, double cy, double r) {
    const double mx = cx + look.facing * 0.22 * r, my = cy + 0.45 * r;
    const double line = std::max(1.0, look.outline * r / 58 * 0.8);
    // Sing and Scared force the mouth at least 0.35 open even if the pose leaves it shut; other
    // faces use the pose's value as it is.
    const double open = pose.face == Face::Sing || pose.face == Face::Scared ? std::max(pose.mouth, 0.35) : pose.mouth;
    // These faces return early with a downturned line, so `pose.mouth` has no effect on them.
    if (pose.face == Face::Miss || pose.face == Face::Sad || pose.face == Face::Dead) {
        pen.stroke({{mx - 0.18 * r, my + 0.06 * r}, {mx, my - 0.05 * r}, {mx + 0.18 * r, my + 0.06 * r}}, line,
                   look.line);
        return;
    }
    if (open > 0.05) {
        pen.ellipse(mx, my, 0.2 * r, (0.05 + 0.2 * open) * r, 0x40101A, line * 0.7, look.line);
        pen.ellipse(mx, my + 0.1 * open * r, 0.11 * r, 0.07 * open * r, 0xE06070);
        // The top of the teeth follows the opening so that they stay under the upper lip: at 0.35
        // open the lip is 0.12 of the radius above the centre and the teeth start at 0.103.
        if (look.teeth) pen.rect(mx - 0.16 * r, my - (0.04 + 0.18 * open) * r, 0.32 * r, 0.07 * r, 0xF8F8F0);
        return;
    }
    pen.stroke({{mx - 0.17 * r, my - 0.03 * r}, {mx, my + 0.07 * r}, {mx + 0.17 * r, my - 0.03 * r}}, line, look.line);
    if (look.teeth) pen.poly({{mx - 0.1 * r, my}, {mx - 0.05 * r, my + 0.1 * r}, {mx, my + 0.03 * r}}, 0xF8F8F0);
}

// Hair that sits behind the head.
void drawBackHair(Pen& pen, const Look& look, const Pose& pose, double cx, double cy, double r) {
    const int f = look.facing;
    const double line = look.outline * r / 58;
    // Blowing moves hair towards negative x whichever way the figure faces, so the wind has a
    // fixed direction in the picture. For long hair the two top points stay put and the lower ones
    // move by different amounts: at 0.2 the lowest tip goes 0.32 of the radius sideways and 0.24
    // up.
    const double blow = pose.hairBlow;
    switch (look.hairStyle) {
        case Hair::Long:
        case Hair::Twin: {
            double back = cx - f * 0.3 * r;
            if (look.hairStyle == Hair::Twin) {
                for (int i = -1; i <= 1; i += 2)
                    pen.ellipse(cx + i * 1.05 * r - blow * 0.8 * r, cy + 0.5 * r, 0.32 * r, 0.75 * r, look.hair, line,
                                look.line);
                break;
            }
            pen.poly({{back - 1.05 * r, cy - 0.3 * r},
                      {back + 1.0 * r, cy - 0.4 * r},
                      {back + 1.0 * r - blow * 0.6 * r, cy + 1.5 * r - blow * 0.8 * r},
                      {back - 0.1 * r - blow * 1.6 * r, cy + 1.75 * r - blow * 1.2 * r},
                      {back - 1.1 * r - blow * 1.5 * r, cy + 1.4 * r - blow * 1.1 * r}},
                     look.hair, line, look.line);
            break;
        }
        case Hair::Spiky:
            pen.poly({{cx - f * 1.15 * r, cy - 0.6 * r},
                      {cx - f * 0.75 * r, cy - 0.35 * r},
                      {cx - f * 1.25 * r, cy - 0.05 * r},
                      {cx - f * 0.8 * r, cy + 0.15 * r},
                      {cx - f * 1.05 * r, cy + 0.5 * r},
                      {cx - f * 0.4 * r, cy + 0.3 * r},
                      {cx, cy - 0.3 * r}},
                     look.hair, line, look.line);
            break;
        case Hair::Slick:
            pen.poly({{cx - f * 0.2 * r, cy - 1.05 * r},
                      {cx - f * 1.35 * r, cy - 0.35 * r},
                      {cx - f * 1.1 * r, cy + 0.9 * r},
                      {cx - f * 0.55 * r, cy + 0.5 * r}},
                     look.hair, line, look.line);
            break;
        case Hair::Bun:
            pen.ellipse(cx - f * 0.55 * r, cy - 0.95 * r, 0.42 * r, 0.38 * r, look.hair, line, look.line);
            break;
        // Styles such as Bob, Buzz and Horns have nothing behind the head; drawFrontHair draws
        // them completely.
        default: break;
    }
}

void drawFrontHair(Pen& pen, const Look& look, double cx, double cy, double r) {
    const int f = look.facing;
    const double line = look.outline * r / 58;
    switch (look.hairStyle) {
        case Hair::Spiky:
            pen.poly({{cx - 1.02 * r, cy - 0.1 * r},
                      {cx - 0.9 * r, cy - 0.95 * r},
                      {cx - 0.35 * r, cy - 1.3 * r},
                      {cx - 0.1 * r, cy - 0.95 * r},
                      {cx + 0.35 * r, cy - 1.35 * r},
                      {cx + 0.55 * r, cy - 0.9 * r},
                      {cx + 1.05 * r, cy - 0.85 * r},
                      {cx + 0.85 * r, cy - 0.45 * r},
                      {cx + f * 0.6 * r, cy - 0.38 * r},
                      {cx + f * 0.25 * r, cy - 0.62 * r},
                      {cx - f * 0.2 * r, cy - 0.35 * r},
                      {cx - f * 0.7 * r, cy - 0.25 * r}},
                     look.hair, line, look.line);
            break;
        case Hair::Long:
        case Hair::Twin:
        case Hair::Bun:
        case Hair::Bob:
            // These four styles share one fringe; only the side corners differ. Bob hangs to 0.75
            // of the radius below the head's centre, the others stop at 0.1 and leave any length
            // to drawBackHair.
            pen.poly({{cx - 1.08 * r, look.hairStyle == Hair::Bob ? cy + 0.75 * r : cy + 0.1 * r},
                      {cx - 1.05 * r, cy - 0.6 * r},
                      {cx - 0.4 * r, cy - 1.12 * r},
                      {cx + 0.4 * r, cy - 1.12 * r},
                      {cx + 1.05 * r, cy - 0.6 * r},
                      {cx + 1.08 * r, look.hairStyle == Hair::Bob ? cy + 0.75 * r : cy + 0.1 * r},
                      {cx + f * 0.7 * r, cy - 0.35 * r},
                      {cx + f * 0.1 * r, cy - 0.5 * r},
                      {cx - f * 0.3 * r, cy - 0.3 * r},
                      {cx - f * 0.75 * r, cy - 0.3 * r}},
                     look.hair, line, look.line);
            break;
        case Hair::Slick:
            pen.poly({{cx - 1.02 * r, cy - 0.2 * r},
                      {cx - 0.8 * r, cy - 0.9 * r},
                      {cx, cy - 1.12 * r},
                      {cx + 0.8 * r, cy - 0.9 * r},
                      {cx + 1.02 * r, cy - 0.2 * r},
                      {cx + f * 0.4 * r, cy - 0.6 * r},
                      {cx - f * 0.5 * r, cy - 0.5 * r}},
                     look.hair, line, look.line);
            break;
        case Hair::Buzz:
            pen.poly({{cx - 0.98 * r, cy - 0.35 * r},
                      {cx - 0.6 * r, cy - 0.95 * r},
                      {cx + 0.6 * r, cy - 0.95 * r},
                      {cx + 0.98 * r, cy - 0.35 * r},
                      {cx, cy - 0.6 * r}},
                     look.hair, line, look.line);
            break;
        case Hair::Horns:
            for (int i = -1; i <= 1; i += 2)
                pen.poly({{cx + i * 0.35 * r, cy - 0.85 * r}, {cx + i * 0.95 * r, cy - 1.55 * r}, {cx + i * 0.7 * r, cy - 0.6 * r}},
                         look.hair, line, look.line);
            break;
    }
}

void drawHat(Pen& pen, const Look& look, double cx, double cy, double r) {
    const int f = look.facing;
    const double line = look.outline * r / 58;
    // Cap and Beanie take the look's accent colour, while Santa uses fixed red and white and
    // ignores it.
    switch (look.hat) {
        case Hat::Cap:
            pen.poly({{cx - 1.0 * r, cy - 0.45 * r}, {cx - 0.8 * r, cy - 1.05 * r}, {cx, cy - 1.25 * r},
                      {cx + 0.8 * r, cy - 1.05 * r}, {cx + 1.0 * r, cy - 0.45 * r}},
                     look.accent, line, look.line);
            pen.poly({{cx + f * 0.2 * r, cy - 0.55 * r}, {cx + f * 1.55 * r, cy - 0.5 * r}, {cx + f * 1.45 * r, cy - 0.33 * r},
                      {cx + f * 0.3 * r, cy - 0.38 * r}},
                     shade(look.accent, 0.75), line, look.line);
            break;
        case Hat::Santa:
            pen.poly({{cx - 1.0 * r, cy - 0.55 * r}, {cx - f * 0.2 * r, cy - 1.7 * r}, {cx - f * 1.25 * r, cy - 1.2 * r},
                      {cx + 1.0 * r, cy - 0.55 * r}},
                     0xD02030, line, look.line);
            pen.ellipse(cx - f * 1.25 * r, cy - 1.15 * r, 0.2 * r, 0.2 * r, 0xFFFFFF, line, look.line);
            pen.roundRect(cx - 1.08 * r, cy - 0.72 * r, 2.16 * r, 0.3 * r, 0.2 * r, 0xFFFFFF, line, look.line);
            break;
        case Hat::Beanie:
            pen.poly({{cx - 1.02 * r, cy - 0.4 * r}, {cx - 0.8 * r, cy - 1.05 * r}, {cx, cy - 1.22 * r},
                      {cx + 0.8 * r, cy - 1.05 * r}, {cx + 1.02 * r, cy - 0.4 * r}},
                     look.accent, line, look.line);
            pen.roundRect(cx - 1.08 * r, cy - 0.55 * r, 2.16 * r, 0.25 * r, 0.15 * r, shade(look.accent, 0.7), line, look.line);
            break;
        case Hat::None: break;
    }
}

}  // namespace

// As y grows downwards, this is below the origin. Such points suit `handL` and `handR`, which
// drawFigure measures from the neck in unscaled units.
Pt restHand(int side) { return {side * 48.0, 112}; }
Pt micHandTarget(const Look& look) { return {look.facing * 52.0, -8}; }
// Taken as offsets from the neck, the four points lie just over or well over 122 units from either
// shoulder at tall 1 and build 1, which is the arm's full length. The arm therefore comes out
// almost straight. Any value other than 0, 1 or 2 points to the right.
Pt pointHand(int dir) {
    switch (dir) {
        case 0: return {-150, -20};
        case 1: return {0, 135};
        case 2: return {10, -150};
        default: return {150, -20};
    }
}

// `cx`, `cy` and `r` are in pen coordinates and `look.scale` is not applied here, so a caller must
// already have included it in `r`. The skull goes over the back hair, the fringe and hat over the
// skull, and the eyes and mouth come last so that hair cannot hide them.
void drawHead(Pen& pen, const Look& look, const Pose& pose, double cx, double cy, double r) {
    const double line = look.outline * r / 58;
    drawBackHair(pen, look, pose, cx, cy, r);
    pen.ellipse(cx, cy, r, r * 1.02, look.skin, line, look.line);
    // ear on the back side
    pen.ellipse(cx - look.facing * 0.85 * r, cy + 0.1 * r, 0.18 * r, 0.25 * r, shade(look.skin, 0.92), line * 0.8,
                look.line);
    drawFrontHair(pen, look, cx, cy, r);
    drawHat(pen, look, cx, cy, r);
    drawEyes(pen, look, pose, cx, cy, r);
    drawMouth(pen, look, pose, cx, cy, r);
    if (pose.face == Face::Miss || pose.face == Face::Scared)
        pen.ellipse(cx - look.facing * 0.6 * r, cy - 0.55 * r, 0.09 * r, 0.14 * r, 0x90D0FF, line * 0.5, look.line);
}

void drawFigure(Pen& pen, const Look& look, const Pose& pose) {
    const double s = look.scale, t = look.tall, b = look.build;
    const double ol = look.outline * s;
    // Pose offsets are added before scaling, so they are in body units and move the whole figure,
    // feet included.
    auto P = [&](double x, double y) { return Pt{(x + pose.dx) * s, (y + pose.dy) * s}; };

    const double legLen = 150 * t;
    // Standing figures have their origin at ground level, seated ones at the hips. A full crouch
    // lowers the hips by 30 percent, from 150 to 105 units at tall 1; the feet keep their height,
    // so the knees have to bend.
    const double hipY = pose.sitting ? 0 : -legLen * (1 - 0.3 * pose.crouch);
    const double torsoLen = 118 * t;
    const double topY = hipY - torsoLen;
    const double lean = pose.lean;
    const Pt neck{lean, topY};

    // legs
    for (int side = -1; side <= 1; side += 2) {
        Pt hip{side * 20 * b, hipY};
        Pt foot = pose.sitting ? Pt{side * 34 * b + look.facing * 30 + pose.legSwing * side, 125 * t}
                               : Pt{side * 30 * b + pose.legSwing * side, -8};
        // Two standing segments total 146 units at tall 1, slightly more than the roughly 142 from
        // hip to foot at build 1, which leaves the knee a small bend.
        const double seg = pose.sitting ? 78 * t : 73 * t;
        // The side term of 0.5 outweighs the facing term of 0.3, so each knee leans outwards:
        // facing right, the preferences are 0.8 and -0.2.
        Pt knee = joint(hip, foot, seg, seg, {double(look.facing) * 0.3 + side * 0.5, 0.1});
        // Seated legs replace that choice with a knee pushed forwards and slightly up, the same
        // for both sides.
        if (pose.sitting) knee = joint(hip, foot, seg, seg, {double(look.facing), -0.2});
        // joint shortens a distance that is too long but does not move the foot, so the shin is
        // cut to its length here; a wide leg swing then cannot stretch it.
        Pt f2 = reach(knee, foot, seg);
        pen.limb({P(hip.x, hip.y), P(knee.x, knee.y), P(f2.x, f2.y)}, 30 * b * s, look.bottom, ol, look.line);
        Pt shoe = P(f2.x + look.facing * 10, f2.y + 2);
        pen.ellipse(shoe.x, shoe.y, 26 * s, 14 * s, look.shoes, ol, look.line);
    }

    // torso (dress flares from the waist)
    const double shoulderW = 38 * b;
    // Lean moves only the upper points, so the torso tilts over hips that stay in place.
    std::vector<Pt> torso{P(-26 * b, hipY + 6), P(-shoulderW + lean, topY + 10), P(-shoulderW + 14 + lean, topY - 4),
                          P(shoulderW - 14 + lean, topY - 4), P(shoulderW + lean, topY + 10), P(26 * b, hipY + 6)};
    pen.poly(torso, look.top, ol, look.line);
    if (look.dress)
        pen.poly({P(-28 * b, hipY - 20), P(28 * b, hipY - 20), P(58 * b, hipY + 62 * t), P(-58 * b, hipY + 62 * t)},
                 look.top, ol, look.line);
    else
        pen.poly({P(-27 * b, hipY - 14), P(27 * b, hipY - 14), P(29 * b, hipY + 12), P(-29 * b, hipY + 12)}, look.bottom,
                 ol, look.line);
    // collar stripe
    pen.poly({P(lean - 16, topY - 2), P(lean + 16, topY - 2), P(lean, topY + 22)}, shade(look.top, 0.7));

    // head
    const double r = 58 * look.head;
    // At head size 1 the centre is 67.1 units above the shoulder line and the chin ends about 8
    // units above it.
    const double headX = lean * 1.15 + look.facing * 4, headY = topY - 12 - r * 0.95;
    // Drawn before the head so that the chin overlaps it. The position is scaled by hand, matching
    // P, because the width and height must be scaled without the pose offset.
    if (look.scarf) pen.roundRect((lean - 42) * s + pose.dx * s, (topY - 14 + pose.dy) * s, 84 * s, 22 * s, 10 * s, 0xE0E8F0, ol, look.line);
    Pt hc = P(headX, headY);
    drawHead(pen, look, pose, hc.x, hc.y, r * s);

    // arms (drawn over the body)
    for (int side = -1; side <= 1; side += 2) {
        Pt shoulder{lean + side * (shoulderW - 6), topY + 12};
        // Hand targets are relative to the neck, so they follow lean, crouch and sitting. `handL`
        // is the hand on the left of the picture, whichever way the figure faces.
        Pt target = add(neck, side < 0 ? pose.handL : pose.handR);
        const double l1 = 62 * t, l2 = 60 * t;
        // Elbows prefer to point outwards and down, since positive y is downwards.
        Pt elbow = joint(shoulder, target, l1, l2, {double(side), 0.6});
        Pt hand = reach(elbow, target, l2);
        pen.limb({P(shoulder.x, shoulder.y), P(elbow.x, elbow.y), P(hand.x, hand.y)}, 22 * b * s, look.top, ol,
                 look.line);
        Pt hp = P(hand.x, hand.y);
        pen.ellipse(hp.x, hp.y, 14 * s, 14 * s, look.skin, ol, look.line);
        // `micHand` is compared with -1 and 1, so 0 leaves both hands empty. The mic is drawn
        // after its own hand, but a mic in the left hand can still be covered by the right arm.
        if (pose.micHand == side) drawMic(pen, look, hp, s);
    }
}

}  // namespace assetgen::art
