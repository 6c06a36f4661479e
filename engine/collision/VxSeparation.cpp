/*
 * Pushes two overlapping objects apart one axis at a time and records which of their sides
 * touched. Both passes run through one routine driven by an Axis table: a pair with a tile map
 * goes to the map, while other pairs get a signed overlap from their swept bounds, then new
 * positions and velocities. The touching-flag calls take the same path but stop after the overlap
 * test, which sets the flags itself. The horizontal pass has to run before the vertical one,
 * because the vertical pass reads the x that the horizontal pass may have corrected.
 */
#include <cmath>
#include <limits>

#include "engine/camera/VxObject.h"
#include "engine/collision/IVxTilemapCollision.h"
#include "engine/math/VxRect.h"

namespace vx {

// Scratch rectangles shared by all overlap tests: each test that reaches the sweep overwrites
// both, so their contents hold only until the next one.
VxRect VxObject::_firstSeparateVxRect;
VxRect VxObject::_secondSeparateVxRect;

namespace {

// One axis of the separation: X moves along x with the sides LEFT/RIGHT, Y along y with UP/DOWN.
struct Axis {
    double (*position)(const VxObject&);
    double (*lastPosition)(const VxObject&);
    double (*size)(const VxObject&);
    // The swept rectangle's place and size across the axis.
    double (*crossPosition)(const VxObject&);
    double (*crossSize)(const VxObject&);
    void (*moveTo)(VxObject&, double);
    double (*velocity)(const VxObject&);
    void (*setVelocity)(VxObject&, double);
    int32_t lowSide, highSide;
    // A rider falling onto an immovable platform is carried along x.
    bool carriesRiders;
    // This and updateTouching are given to a tile map as its callback, so that the map's walk
    // works along the same axis as the pass that called it.
    bool (*separate)(const VxObject::Ptr&, const VxObject::Ptr&);
    bool (*updateTouching)(const VxObject::Ptr&, const VxObject::Ptr&);
};

// Using the y from before the step keeps an object that lands on a floor in this step from meeting
// that floor as a wall: at its old height it did not yet overlap it.
const Axis X_AXIS{
    [](const VxObject& o) { return o.x; },
    [](const VxObject& o) { return o.last->x(); },
    [](const VxObject& o) { return o.get_width(); },
    [](const VxObject& o) { return o.last->y(); },  // the height before the step
    [](const VxObject& o) { return o.get_height(); },
    [](VxObject& o, double v) { o.set_x(v); },
    [](const VxObject& o) { return o.velocity->x(); },
    [](VxObject& o, double v) { o.velocity->set_x(v); },
    VxObject::LEFT,
    VxObject::RIGHT,
    false,
    &VxObject::separateX,
    &VxObject::updateTouchingFlagsX,
};

const Axis Y_AXIS{
    [](const VxObject& o) { return o.y; },
    [](const VxObject& o) { return o.last->y(); },
    [](const VxObject& o) { return o.get_height(); },
    [](const VxObject& o) { return o.x; },  // the horizontal pass has already run
    [](const VxObject& o) { return o.get_width(); },
    [](VxObject& o, double v) { o.set_y(v); },
    [](const VxObject& o) { return o.velocity->y(); },
    [](VxObject& o, double v) { o.velocity->set_y(v); },
    VxObject::UP,
    VxObject::DOWN,
    true,
    &VxObject::separateY,
    &VxObject::updateTouchingFlagsY,
};

// A destroyed object has no motion points and takes part in nothing.
bool usable(const VxObject& o) { return o.last && o.velocity; }

// Covers the whole path of the step, so that a fast object cannot skip over a thin one. With size
// 16, a move from 5 to 10 gives start 5 and length 21; a move from 15 to 10 gives start 10 and
// length 21.
void sweep(const VxObject& o, const Axis& axis, VxRect& rect) {
    double d = axis.position(o) - axis.lastPosition(o);
    rect.set(axis.position(o) - std::max(d, 0.0), axis.crossPosition(o), axis.size(o) + std::fabs(d),
             axis.crossSize(o));
}

// Returns the signed depth along the axis: positive when object1 came from the low side, negative
// when it came from the high side, 0 for no collision. A nonzero result has also added the
// touching flags on both objects.
double computeOverlap(VxObject& o1, VxObject& o2, bool checkMax, const Axis& axis) {
    if (!usable(o1) || !usable(o2)) return 0;
    double d1 = axis.position(o1) - axis.lastPosition(o1);
    double d2 = axis.position(o2) - axis.lastPosition(o2);
    // Without relative motion there is no telling which side was hit, so even objects that already
    // overlap give 0.
    if (d1 == d2) return 0;
    sweep(o1, axis, VxObject::_firstSeparateVxRect);
    sweep(o2, axis, VxObject::_secondSeparateVxRect);
    const VxRect &r1 = VxObject::_firstSeparateVxRect, &r2 = VxObject::_secondSeparateVxRect;
    // The strict comparisons mean that rectangles which merely share an edge do not collide.
    if (!(r2.x < r1.x + r1.width && r1.x < r2.x + r2.width && r2.y < r1.y + r1.height && r1.y < r2.y + r2.height))
        return 0;
    // An overlap deeper than both movements together plus the bias did not arise in this step and
    // is ignored. With movements 4 and 0 the limit is 4 plus the bias, so a depth of 10 gives 0.
    double maxOverlap =
        checkMax ? std::fabs(d1) + std::fabs(d2) + VxObject::SEPARATE_BIAS : std::numeric_limits<double>::infinity();
    if (d1 > d2) {  // object1 came from the low side
        double overlap = axis.position(o1) + axis.size(o1) - axis.position(o2);
        // Both facing sides must allow the collision. A platform that allows only UP stops an
        // object falling onto it and lets one rising from below pass.
        if (overlap > maxOverlap || !(o1.allowCollisions & axis.highSide) || !(o2.allowCollisions & axis.lowSide))
            return 0;
        o1.touching |= axis.highSide;
        o2.touching |= axis.lowSide;
        return overlap;
    }
    double overlap = axis.position(o1) - axis.size(o2) - axis.position(o2);
    if (-overlap > maxOverlap || !(o1.allowCollisions & axis.lowSide) || !(o2.allowCollisions & axis.highSide))
        return 0;
    o1.touching |= axis.lowSide;
    o2.touching |= axis.highSide;
    return overlap;
}

IVxTilemapCollision* asTilemap(const VxObject::Ptr& o) {
    return o->vxType == VxType::TILEMAP ? dynamic_cast<IVxTilemapCollision*>(o.get()) : nullptr;
}

// Hands a pair with a tile map over to the map's per-tile walk; false when neither is a map.
// A map without the walk processes nothing.
bool handOverToTilemap(const VxObject::Ptr& o1, const VxObject::Ptr& o2, const VxProcessCallback& callback,
                       bool& result) {
    if (o1->vxType != VxType::TILEMAP && o2->vxType != VxType::TILEMAP) return false;
    result = false;
    // When both objects are maps, object1's walk is the one used. The third argument tells the map
    // whether it was the second object of the pair.
    if (auto* map = asTilemap(o1))
        result = map->overlapsWithCallback(o2, callback, false, nullptr);
    else if (auto* map2 = asTilemap(o2))
        result = map2->overlapsWithCallback(o1, callback, true, nullptr);
    return true;
}

// mass1 / mass2, or 1 when either is not a positive finite mass (the exchange would divide by 0).
double massRatio(double mass1, double mass2) {
    bool sound = std::isfinite(mass1) && std::isfinite(mass2) && mass1 > 0 && mass2 > 0;
    return sound ? mass1 / mass2 : 1;
}

// Moves the rider by the platform's movement of this step along x.
void carry(VxObject& rider, const VxObject& platform) { rider.set_x(rider.x + platform.x - platform.last->x()); }

// Returns true when the pair was separated. Two immovable objects are turned away before the tile
// map check, so an immovable object never reaches the walk of an immovable map.
bool separateAxis(const VxObject::Ptr& object1, const VxObject::Ptr& object2, const Axis& axis) {
    VxObject &o1 = *object1, &o2 = *object2;
    if (o1.immovable && o2.immovable) return false;
    if (bool result; handOverToTilemap(object1, object2, axis.separate, result)) return result;
    if (!usable(o1) || !usable(o2)) return false;
    // The movements are taken before moveTo changes the positions, because the rider checks below
    // still need the original values.
    double d1 = axis.position(o1) - axis.lastPosition(o1);
    double d2 = axis.position(o2) - axis.lastPosition(o2);
    double overlap = computeOverlap(o1, o2, true, axis);
    if (overlap == 0) return false;
    double vel1 = axis.velocity(o1), vel2 = axis.velocity(o2);
    if (!o1.immovable && !o2.immovable) {
        // Each object takes half of the overlap. Its sign gives the direction: 6 moves object1 by
        // -3 and object2 by +3, and -6 does the reverse.
        overlap *= 0.5;
        axis.moveTo(o1, axis.position(o1) - overlap);
        axis.moveTo(o2, axis.position(o2) + overlap);
        // Each object receives the other's speed scaled by the root of the mass ratio, with the
        // sign put back after squaring. With equal masses and velocities 100 and 0, the exchanged
        // values are 0 and 100 and their average is 50; elasticity 0 leaves both at 50, elasticity
        // 1 swaps them fully.
        double new1 = std::sqrt(vel2 * vel2 * massRatio(o2.mass, o1.mass));
        if (!(vel2 > 0)) new1 = -new1;
        double new2 = std::sqrt(vel1 * vel1 * massRatio(o1.mass, o2.mass));
        if (!(vel1 > 0)) new2 = -new2;
        double average = (new1 + new2) * 0.5;
        axis.setVelocity(o1, average + (new1 - average) * o1.elasticity);
        axis.setVelocity(o2, average + (new2 - average) * o2.elasticity);
    } else if (!o1.immovable) {
        axis.moveTo(o1, axis.position(o1) - overlap);
        // The free object takes on the immovable one's velocity minus its own scaled by
        // elasticity: 200 against a resting wall with elasticity 0.5 becomes -100.
        axis.setVelocity(o1, vel2 - vel1 * o1.elasticity);
        if (axis.carriesRiders && o1.collisonXDrag && o2.active && o2.moves && d1 > d2) carry(o1, o2);
    } else {
        axis.moveTo(o2, axis.position(o2) + overlap);
        axis.setVelocity(o2, vel1 - vel2 * o2.elasticity);
        if (axis.carriesRiders && o2.collisonXDrag && o1.active && o1.moves && d1 < d2) carry(o2, o1);
    }
    return true;
}

bool updateTouchingAxis(const VxObject::Ptr& object1, const VxObject::Ptr& object2, const Axis& axis) {
    if (bool result; handOverToTilemap(object1, object2, axis.updateTouching, result)) return result;
    // Moves nothing and sets no depth limit, so deep overlaps count as touching too.
    return computeOverlap(*object1, *object2, false, axis) != 0;
}

}  // namespace

double VxObject::computeOverlapX(const Ptr& object1, const Ptr& object2, bool checkMax) {
    return computeOverlap(*object1, *object2, checkMax, X_AXIS);
}

double VxObject::computeOverlapY(const Ptr& object1, const Ptr& object2, bool checkMax) {
    return computeOverlap(*object1, *object2, checkMax, Y_AXIS);
}

bool VxObject::separateX(const Ptr& object1, const Ptr& object2) { return separateAxis(object1, object2, X_AXIS); }

bool VxObject::separateY(const Ptr& object1, const Ptr& object2) { return separateAxis(object1, object2, Y_AXIS); }

bool VxObject::separate(const Ptr& object1, const Ptr& object2) {
    // Both results are stored first, since joining the calls directly with || would skip the
    // vertical pass whenever the horizontal one succeeded.
    bool separatedX = separateX(object1, object2);
    bool separatedY = separateY(object1, object2);
    return separatedX || separatedY;
}

bool VxObject::updateTouchingFlagsX(const Ptr& object1, const Ptr& object2) {
    return updateTouchingAxis(object1, object2, X_AXIS);
}

bool VxObject::updateTouchingFlagsY(const Ptr& object1, const Ptr& object2) {
    return updateTouchingAxis(object1, object2, Y_AXIS);
}

bool VxObject::updateTouchingFlags(const Ptr& object1, const Ptr& object2) {
    bool touchedX = updateTouchingFlagsX(object1, object2);
    bool touchedY = updateTouchingFlagsY(object1, object2);
    return touchedX || touchedY;
}

}  // namespace vx
