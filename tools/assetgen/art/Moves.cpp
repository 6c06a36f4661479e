/*
 * Turns one step of an animation into a pose and a colour for the whole frame. poseFor begins with
 * a resting pose and lets the requested move overwrite parts of it; singing and missing share one
 * helper with different strengths. tintFor reads the same step separately, so a move that needs
 * both a pose and a colour has a case in each switch. Nothing is remembered between calls.
 */
#include "tools/assetgen/art/Moves.h"

#include <algorithm>
#include <cmath>

namespace assetgen::art {

namespace {

// `facing` and `micHand` use the same -1/+1 sides, so the microphone goes to the hand on the side
// the figure looks to. The microphone target is set last and replaces the seated position of that
// hand.
Pose rest(const Look& look, bool sitting) {
    Pose p;
    p.sitting = sitting;
    p.micHand = look.facing;
    p.handL = restHand(-1);
    p.handR = restHand(1);
    if (sitting) {
        p.handL = {-60, 95};
        p.handR = {60, 95};
    }
    (look.facing < 0 ? p.handL : p.handR) = micHandTarget(look);
    return p;
}

// Returns a reference into `p`, so callers can assign to the hand or adjust it in place.
Pt& hand(Pose& p, int side) { return side < 0 ? p.handL : p.handR; }

// Sung direction: lean, point with the free hand, sing towards it.
void sing(Pose& p, const Look& look, int dir, double k) {
    // Left and right point with the hand on that side. Up and down use the hand away from the
    // facing side, which is the free one at rest.
    int side = dir == LEFT ? -1 : dir == RIGHT ? 1 : -look.facing;
    // The microphone changes hands when the pointing hand was holding it: a figure facing left
    // that sings LEFT holds it in the right hand.
    p.micHand = -side;
    hand(p, -side) = {-side * 42.0, -6};
    Pt aim = pointHand(dir);
    // Down and up replace the general target so that the arm stays on the side of the chosen hand.
    if (dir == DOWN) aim = {side * 70.0, 125};
    if (dir == UP) aim = {side * 25.0, -150};
    // `k` is the strength of the gesture. At 1.12 an upward aim of (25, -150) becomes (28, -168).
    hand(p, side) = {aim.x * k, aim.y * k};
    // Lean, lift and crouch grow with `k`, while gaze and feet do not. Any direction other than
    // LEFT, RIGHT or UP is treated as DOWN.
    switch (dir) {
        case LEFT: p.lean = -20 * k; p.look = {-1, 0}; break;
        case RIGHT: p.lean = 20 * k; p.look = {1, 0}; break;
        case UP: p.dy = -8 * k; p.look = {0, -1}; p.legSwing = 6; break;
        default: p.crouch = 0.55 * k; p.look = {0, 1}; p.legSwing = 14; break;
    }
}

// Half a sine: 0 at frame 0, 1 at half the count and back towards 0, so a loop closes without a
// jump. With 12 frames, frame 6 gives 1 and frame 10 gives 0.5.
double wave(int frame, int count) { return std::sin(M_PI * double(frame) / double(std::max(1, count))); }

}  // namespace

// Fields that a case does not touch keep their resting values, so Hey still holds the microphone
// while Cheer has to clear it.
Pose poseFor(const Look& look, const Step& s, bool sitting) {
    Pose p = rest(look, sitting);
    switch (s.move) {
        case Move::Idle: {
            // settle in steps of two frames so neighbours share pixels
            double b = wave(s.frame / 2 * 2, s.count);
            p.dy = 6 * b;
            p.crouch = 0.08 * b;
            // Smaller y is higher, so the free hand rises by up to 8 units as the body sinks.
            hand(p, -look.facing).y -= 8 * b;
            p.mouth = 0;
            break;
        }
        case Move::Sing: {
            // The first frame overshoots by 12 percent; all later frames are alike.
            double k = s.frame == 0 ? 1.12 : 1.0;
            sing(p, look, s.dir, k);
            p.face = Face::Sing;
            p.mouth = s.frame == 0 ? 0.9 : 0.6;
            break;
        }
        case Move::Miss: {
            static const double shake[] = {-9, 9, -5, 0};
            sing(p, look, s.dir, 0.7);
            // The sideways jolt dies out at frame 3, and longer animations stay at 0.
            p.dx += shake[std::min(s.frame, 3)];
            // Added, not assigned, because sing may already have bent the knees: a missed DOWN
            // gives 0.55 * 0.7 + 0.15 = 0.535.
            p.crouch += 0.15;
            p.face = Face::Miss;
            break;
        }
        case Move::Hey:
            p.handL = {-75, -125};
            p.handR = {75, -125};
            p.face = Face::Happy;
            p.mouth = 0.6;
            p.dy = s.frame == 0 ? -8 : -3;
            break;
        case Move::Shake:
        case Move::Fear:
            p.dx = s.frame % 2 ? 3 : -3;
            p.handL = {-35, -20};
            p.handR = {35, -20};
            p.face = Face::Scared;
            p.crouch = sitting ? 0 : 0.2;
            break;
        case Move::Dies: {
            // Runs from 0 on the first frame to 1 on the last; the guard keeps a one-frame
            // animation from dividing by zero.
            double t = double(s.frame) / std::max(1, s.count - 1);
            p.crouch = std::min(1.0, t * 1.4);
            p.lean = -look.facing * 30 * std::min(1.0, t * 2) + look.facing * 35 * std::max(0.0, t * 2 - 1);
            p.face = t < 0.25 ? Face::Scared : Face::Dead;
            // At t = 1 the hands reach (-60, 110) and (60, 110), where DeadLoop holds them.
            // Crouch, `dy` and `legSwing` meet its values too, so change them together.
            p.handL = {-60 - 30 * (1 - t), 40 + 70 * t};
            p.handR = {60 + 30 * (1 - t), 40 + 70 * t};
            p.micHand = t < 0.5 ? look.facing : 0;
            p.dy = 30 * t;
            p.legSwing = 30 * t;
            break;
        }
        case Move::DeadLoop:
            p.crouch = 1;
            p.lean = look.facing * 35;
            p.face = Face::Dead;
            p.handL = {-60, 110};
            p.handR = {60, 110};
            p.micHand = 0;
            p.dy = 30 + (s.frame / 2 % 2) * 2;
            p.legSwing = 30;
            break;
        case Move::DeadConfirm: {
            // Begins in the crouch and lean of DeadLoop and straightens up, with the hands rising
            // from 110 to -120.
            double t = double(s.frame) / std::max(1, s.count - 1);
            p.crouch = 1 - 0.7 * t;
            p.lean = look.facing * 35 * (1 - t);
            p.face = Face::Happy;
            p.mouth = 0.5;
            p.handL = {-70, 110 - 230 * t};
            p.handR = {70, 110 - 230 * t};
            p.micHand = 0;
            p.dy = 30 * (1 - t);
            p.legSwing = 30 * (1 - t);
            break;
        }
        case Move::Cheer:
            p.handL = {-80, -120 - 10 * wave(s.frame / 2 * 2, s.count)};
            p.handR = {80, -120 - 10 * wave(s.frame / 2 * 2, s.count)};
            p.micHand = 0;
            p.face = Face::Happy;
            p.mouth = 0.6;
            break;
        case Move::Sad:
            p.face = Face::Sad;
            p.dy = 4 + 3 * wave(s.frame / 2 * 2, s.count);
            p.lean = look.facing * 6;
            p.look = {0, 1};
            break;
        case Move::Dance:
        case Move::HairBlow:
        case Move::HairLand: {
            // Dance indices 0..14 sway one way, 15..29 the other, 30 closes the loop.
            int i = s.move == Move::Dance ? s.frame : 6;
            int side = i < 15 || i == 30 ? -1 : 1;
            // Rounding down to even indices gives neighbouring frames the same sway. The hair
            // moves use the fixed index 6, so the body stays near full sway (about 0.97) and only
            // the hair changes.
            double b = i == 30 ? 0 : std::sin(M_PI * double((i % 15) / 2 * 2) / 14.0);
            p.lean = side * 16 * b;
            p.dy = -5 * b;
            p.micHand = 0;
            hand(p, side) = {side * 85.0, 20 - 50 * b};
            hand(p, -side) = {-side * 55.0, 80};
            p.look = {double(side), 0};
            p.legSwing = 8 * b;
            if (s.move == Move::HairBlow) p.hairBlow = 0.8 + 0.2 * (s.frame % 2);
            // Falls in two-frame steps from 1: with 12 frames, frames 10 and 11 give 1 - 10 / 10 =
            // 0.
            if (s.move == Move::HairLand) p.hairBlow = 1.0 - double(s.frame / 2 * 2) / std::max(1, s.count - 2);
            break;
        }
    }
    return p;
}

platform::ColorTransform tintFor(const Step& s) {
    platform::ColorTransform t;
    auto mult = [&](double r, double g, double b) {
        t.redMultiplier = r;
        t.greenMultiplier = g;
        t.blueMultiplier = b;
    };
    switch (s.move) {
        case Move::Miss: mult(0.55, 0.55, 0.8); break;
        case Move::Dies: {
            // Fades from 1 to 0.6, with blue ending at 0.75, which is exactly the DeadLoop tint,
            // so the colour does not jump there.
            double k = 1 - 0.4 * double(s.frame) / std::max(1, s.count - 1);
            mult(k, k, std::min(1.0, k + 0.15));
            break;
        }
        case Move::DeadLoop: mult(0.6, 0.6, 0.75); break;
        case Move::DeadConfirm: {
            double k = 1 - double(s.frame) / std::max(1, s.count - 1);
            // Adds 160 to each colour on the first frame and nothing on the last, a flash that
            // fades out.
            t.redOffset = t.greenOffset = t.blueOffset = 160 * k;
            break;
        }
        default: break;
    }
    return t;
}

}  // namespace assetgen::art
