/*
 * Builds tweens of each kind for one manager and puts them in its list. Every factory hands self()
 * and the options to the constructor, runs the set-up call of that tween type and ends with add().
 * The returned pointer shares ownership with the list, so a caller may ignore it and the tween
 * stays alive while it is listed. Motions and paths get their object through setObject() before
 * setMotion() is called.
 */
#include "engine/tween/AngleTween.h"
#include "engine/tween/CircularMotion.h"
#include "engine/tween/ColorTween.h"
#include "engine/tween/CubicMotion.h"
#include "engine/tween/LinearMotion.h"
#include "engine/tween/LinearPath.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/QuadMotion.h"
#include "engine/tween/QuadPath.h"
#include "engine/tween/VarTween.h"
#include "engine/tween/VxTweenManager.h"

// The manager's factories: make the tween for this manager, initialise it (which starts
// it, or throws before it is listed), then list it.
namespace vx {

// add() keeps its default start = false, here and in the other factories, because the set-up call
// has already started the tween; passing true would call start() a second time.
std::shared_ptr<VarTween> VxTweenManager::tween(const platform::Dynamic& object, const platform::Dynamic& values,
                                                double duration, TweenOptions options) {
    auto t = std::make_shared<VarTween>(std::move(options), self());
    t->tween(object, values, duration);
    return add(t);
}

// No object is involved, only two numbers and a function. An empty tweenFunction, which is the
// default, is handed on unchecked, so NumTween decides what an empty one means.
std::shared_ptr<NumTween> VxTweenManager::num(double fromValue, double toValue, double duration, TweenOptions options,
                                              std::function<void(double)> tweenFunction) {
    auto t = std::make_shared<NumTween>(std::move(options), self());
    t->tween(fromValue, toValue, duration, std::move(tweenFunction));
    return add(t);
}

std::shared_ptr<AngleTween> VxTweenManager::angle(std::shared_ptr<VxObject> sprite, double fromAngle, double toAngle,
                                                  double duration, TweenOptions options) {
    auto t = std::make_shared<AngleTween>(std::move(options), self());
    // The sprite comes first in the factory's signature but last in this call.
    t->tween(fromAngle, toAngle, duration, std::move(sprite));
    return add(t);
}

// The duration stands before the two colours here, while angle() takes it after its two values.
std::shared_ptr<ColorTween> VxTweenManager::color(std::shared_ptr<VxObject> sprite, double duration, VxColor fromColor,
                                                  VxColor toColor, TweenOptions options) {
    auto t = std::make_shared<ColorTween>(std::move(options), self());
    t->tween(duration, fromColor, toColor, std::move(sprite));
    return add(t);
}

std::shared_ptr<LinearMotion> VxTweenManager::linearMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                           double toX, double toY, double durationOrSpeed,
                                                           bool useDuration, TweenOptions options) {
    auto t = std::make_shared<LinearMotion>(std::move(options), self());
    // The object is attached first, so the motion already has its target when setMotion() sets up
    // the run. useDuration tells how durationOrSpeed is read: as a duration when true, as a speed
    // when false.
    t->setObject(std::move(object));
    t->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
    return add(t);
}

std::shared_ptr<QuadMotion> VxTweenManager::quadMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                       double controlX, double controlY, double toX, double toY,
                                                       double durationOrSpeed, bool useDuration,
                                                       TweenOptions options) {
    auto t = std::make_shared<QuadMotion>(std::move(options), self());
    t->setObject(std::move(object));
    // Eight arguments of type double follow each other in the signature, so a swapped pair would
    // still compile: start, control point, end, each with x before y.
    t->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
    return add(t);
}

// There is no useDuration flag here, so a cubic motion can be given a duration but not a speed.
std::shared_ptr<CubicMotion> VxTweenManager::cubicMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                         double aX, double aY, double bX, double bY, double toX,
                                                         double toY, double duration, TweenOptions options) {
    auto t = std::make_shared<CubicMotion>(std::move(options), self());
    t->setObject(std::move(object));
    t->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
    return add(t);
}

std::shared_ptr<CircularMotion> VxTweenManager::circularMotion(std::shared_ptr<VxObject> object, double centerX,
                                                               double centerY, double radius, double angle,
                                                               bool clockwise, double durationOrSpeed,
                                                               bool useDuration, TweenOptions options) {
    auto t = std::make_shared<CircularMotion>(std::move(options), self());
    t->setObject(std::move(object));
    // The angle is passed on unconverted, so callers must use the unit that CircularMotion
    // expects.
    t->setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration);
    return add(t);
}

namespace {
// A template because it works on the concrete path type and returns it, which lets add() give the
// caller a typed pointer. Listing is left to the two callers, once setMotion() has returned.
template <class Path>
std::shared_ptr<Path> makePath(std::shared_ptr<Path> path, std::shared_ptr<VxObject> object,
                               const std::vector<VxPoint::Ptr>& points, double durationOrSpeed, bool useDuration) {
    // Null entries are skipped and the rest keep their order: {A, null, B} adds two points, A then
    // B. They all go in before setMotion(), so that it sees the whole route.
    for (auto& point : points)
        if (point) path->addPoint(point->x(), point->y());
    path->setObject(std::move(object));
    path->setMotion(durationOrSpeed, useDuration);
    return path;
}
}  // namespace

std::shared_ptr<LinearPath> VxTweenManager::linearPath(std::shared_ptr<VxObject> object,
                                                       const std::vector<VxPoint::Ptr>& points, double durationOrSpeed,
                                                       bool useDuration, TweenOptions options) {
    auto t = std::make_shared<LinearPath>(std::move(options), self());
    return add(makePath(t, std::move(object), points, durationOrSpeed, useDuration));
}

std::shared_ptr<QuadPath> VxTweenManager::quadPath(std::shared_ptr<VxObject> object,
                                                   const std::vector<VxPoint::Ptr>& points, double durationOrSpeed,
                                                   bool useDuration, TweenOptions options) {
    auto t = std::make_shared<QuadPath>(std::move(options), self());
    // The points are added exactly as for a linear path; which of them act as control points is up
    // to QuadPath.
    return add(makePath(t, std::move(object), points, durationOrSpeed, useDuration));
}

}  // namespace vx
