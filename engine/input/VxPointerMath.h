/*
 * Measures how far and in which direction a pointer lies from a game object, and turns that into
 * velocity or acceleration. The templates in pointer_math take any VxPointer and hold the
 * arithmetic; the functions after that namespace pick the mouse or a given touch and pass it on.
 * Nothing is remembered between calls, so a source that should keep following a moving pointer
 * needs a new call for each correction.
 */
#pragma once
#include <cmath>
#include <cstdint>

#include "engine/core/VxG.h"
#include "engine/input/VxPointer.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/input/touch/VxTouch.h"
#include "engine/math/VxAngle.h"
#include "engine/math/VxMath.h"
#include "engine/math/VxObjectAccess.h"
#include "engine/math/VxRect.h"
#include "engine/math/VxVelocity.h"
#include "platform/runtime/IntMath.h"

namespace vx {

// Distances, angles and motion measured against the mouse (VxG::mouse) or a touch.
// Distances start at a sprite's position plus origin and end at the pointer's screen
// position; angles start at an object's screen position. Without a mouse, the mouse
// functions measure against a pointer at (0, 0).
namespace pointer_math {

// The fallback is a static const pointer, so its fields stay 0 and the returned reference remains
// valid. With a mouse present the reference is to VxG::mouse's own object, so callers here use it
// within one call and don't store it.
inline const VxPointer& mouse() {
    static const VxPointer none;
    return VxG::mouse ? static_cast<const VxPointer&>(*VxG::mouse) : none;
}

template <typename S>
double dx(const S& sprite, const VxPointer& p) {
    return p.screenX - detail::refX(sprite);
}
template <typename S>
double dy(const S& sprite, const VxPointer& p) {
    return p.screenY - detail::refY(sprite);
}

template <typename S>
int32_t distanceTo(const S& sprite, const VxPointer& p) {
    return platform::toInt32(VxMath::vectorLength(dx(sprite, p), dy(sprite, p)));
}

// Compares squared lengths, which needs no square root and skips the whole-number conversion of
// distanceTo(). For an offset of (3, 4) the square is 25, so a distance of 5 matches when
// includeEqual is true and fails otherwise.
template <typename S>
bool isDistanceWithin(const S& sprite, const VxPointer& p, double distance, bool includeEqual) {
    double d2 = dx(sprite, p) * dx(sprite, p) + dy(sprite, p) * dy(sprite, p);
    return includeEqual ? d2 <= distance * distance : d2 < distance * distance;
}

// 0 for no object.
template <typename O>
double angleTo(const O* object, const VxPointer& p, bool asDegrees) {
    if (!object) return 0;
    auto screen = object->getScreenPosition();
    // atan2 gives 0 for a pointer straight to the right and a positive angle for a larger screen
    // y: an offset of (0, 10) gives pi/2. The coordinates must be read before put() hands the
    // point back.
    double a = std::atan2(p.screenY - screen->y(), p.screenX - screen->x());
    screen->put();
    return asDegrees ? VxAngle::TO_DEG() * a : a;
}

template <typename S>
void moveTowards(S& source, const VxPointer& p, double speed, int32_t maxTime) {
    double a = angleTo(&source, p, false);
    // A positive maxTime replaces the given speed: 300 pixels in 1500 ms gives 300 / 1.5 = 200
    // pixels per second. The velocity is set once, and nothing here stops the source on arrival.
    if (maxTime > 0) speed = platform::toInt32(distanceTo(source, p) / (maxTime / 1000.0));
    auto& velocity = detail::deref(source.velocity);
    velocity.set_x(std::cos(a) * speed);
    velocity.set_y(std::sin(a) * speed);
}

}  // namespace pointer_math

// True for no rectangle.
bool mouseInVxRect(bool useWorldCoords, const VxRect* rect);

template <typename S>
int32_t distanceToMouse(const S& sprite) {
    return pointer_math::distanceTo(sprite, pointer_math::mouse());
}
template <typename S>
bool isDistanceToMouseWithin(const S& sprite, double distance, bool includeEqual = false) {
    return pointer_math::isDistanceWithin(sprite, pointer_math::mouse(), distance, includeEqual);
}
template <typename S>
int32_t distanceToTouch(const S& sprite, const VxTouch& touch) {
    return pointer_math::distanceTo(sprite, touch);
}
template <typename S>
bool isDistanceToTouchWithin(const S& sprite, const VxTouch& touch, double distance, bool includeEqual = false) {
    return pointer_math::isDistanceWithin(sprite, touch, distance, includeEqual);
}

template <typename O>
double angleBetweenMouse(const O* object, bool asDegrees = false) {
    return pointer_math::angleTo(object, pointer_math::mouse(), asDegrees);
}
template <typename O>
double angleBetweenTouch(const O* object, const VxTouch& touch, bool asDegrees = false) {
    return pointer_math::angleTo(object, touch, asDegrees);
}

// The angle is passed on in radians, since asDegrees keeps its default of false.
template <typename S>
void accelerateTowardsMouse(S& source, double acceleration, double maxSpeed) {
    VxVelocity::accelerateFromAngle(source, angleBetweenMouse(&source), acceleration, maxSpeed, true);
}
template <typename S>
void accelerateTowardsTouch(S& source, const VxTouch& touch, double acceleration, double maxSpeed) {
    VxVelocity::accelerateFromAngle(source, angleBetweenTouch(&source, touch), acceleration, maxSpeed, true);
}

// maxTime in ms: above 0 the speed is chosen to arrive in about that time.
template <typename S>
void moveTowardsMouse(S& source, double speed = 60, int32_t maxTime = 0) {
    pointer_math::moveTowards(source, pointer_math::mouse(), speed, maxTime);
}
template <typename S>
void moveTowardsTouch(S& source, const VxTouch& touch, double speed = 60, int32_t maxTime = 0) {
    pointer_math::moveTowards(source, touch, speed, maxTime);
}

}  // namespace vx
