/*
 * Lets callers create, cancel and complete tweens without holding a manager. Each static fetches
 * the shared manager through global(), forwards its arguments in the same order and returns what
 * the manager returns. Nothing is stored here, and exceptions thrown by the manager's operation
 * reach the caller unchanged. VxTween::globalManager has to be set before any of them is used.
 */
#include <stdexcept>

#include "engine/tween/VxTweenManager.h"

// VxTween's statics: the global manager's operations of the same names.
namespace vx {

namespace {
// Turns a missing manager into a std::logic_error instead of a null dereference. The pointer is
// looked up again on each call, so a replaced globalManager takes effect at once. The reference is
// meant for immediate use, as it does not keep the manager alive.
VxTweenManager& global() {
    if (!VxTween::globalManager) throw std::logic_error("VxTween: the engine has not made the tween manager yet");
    return *VxTween::globalManager;
}
}  // namespace

std::shared_ptr<VarTween> VxTween::tween(const platform::Dynamic& object, const platform::Dynamic& values,
                                         double duration, TweenOptions options) {
    // options is this function's own copy, so moving it on spares a second copy of its callbacks
    // and leaves a record that the caller passed by name unchanged.
    return global().tween(object, values, duration, std::move(options));
}

std::shared_ptr<NumTween> VxTween::num(double fromValue, double toValue, double duration, TweenOptions options,
                                       std::function<void(double)> tweenFunction) {
    // Both the options and the function are moved, since neither is needed here afterwards.
    return global().num(fromValue, toValue, duration, std::move(options), std::move(tweenFunction));
}

std::shared_ptr<AngleTween> VxTween::angle(std::shared_ptr<VxObject> sprite, double fromAngle, double toAngle,
                                           double duration, TweenOptions options) {
    return global().angle(std::move(sprite), fromAngle, toAngle, duration, std::move(options));
}

std::shared_ptr<ColorTween> VxTween::color(std::shared_ptr<VxObject> sprite, double duration, VxColor fromColor,
                                           VxColor toColor, TweenOptions options) {
    return global().color(std::move(sprite), duration, fromColor, toColor, std::move(options));
}

std::shared_ptr<LinearMotion> VxTween::linearMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                    double toX, double toY, double durationOrSpeed, bool useDuration,
                                                    TweenOptions options) {
    // With the defaults of the declaration, durationOrSpeed is 1 and useDuration is true, so a
    // call that gives only the object and the coordinates asks for a duration of 1.
    return global().linearMotion(std::move(object), fromX, fromY, toX, toY, durationOrSpeed, useDuration,
                                 std::move(options));
}

std::shared_ptr<QuadMotion> VxTween::quadMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                double controlX, double controlY, double toX, double toY,
                                                double durationOrSpeed, bool useDuration, TweenOptions options) {
    return global().quadMotion(std::move(object), fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed,
                               useDuration, std::move(options));
}

std::shared_ptr<CubicMotion> VxTween::cubicMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                  double aX, double aY, double bX, double bY, double toX, double toY,
                                                  double duration, TweenOptions options) {
    // The flag is absent here as it is in the manager's version, so the last number is a duration
    // and nothing else.
    return global().cubicMotion(std::move(object), fromX, fromY, aX, aY, bX, bY, toX, toY, duration,
                                std::move(options));
}

std::shared_ptr<CircularMotion> VxTween::circularMotion(std::shared_ptr<VxObject> object, double centerX,
                                                        double centerY, double radius, double angle, bool clockwise,
                                                        double durationOrSpeed, bool useDuration,
                                                        TweenOptions options) {
    return global().circularMotion(std::move(object), centerX, centerY, radius, angle, clockwise, durationOrSpeed,
                                   useDuration, std::move(options));
}

std::shared_ptr<LinearPath> VxTween::linearPath(std::shared_ptr<VxObject> object,
                                                const std::vector<VxPoint::Ptr>& points, double durationOrSpeed,
                                                bool useDuration, TweenOptions options) {
    // The points travel by const reference down to the manager, which reads their coordinates
    // during this call; the vector need not outlive it.
    return global().linearPath(std::move(object), points, durationOrSpeed, useDuration, std::move(options));
}

std::shared_ptr<QuadPath> VxTween::quadPath(std::shared_ptr<VxObject> object, const std::vector<VxPoint::Ptr>& points,
                                            double durationOrSpeed, bool useDuration, TweenOptions options) {
    return global().quadPath(std::move(object), points, durationOrSpeed, useDuration, std::move(options));
}

// An empty fieldPaths, the default, cancels the tweens of the object whatever field they change. A
// null object makes the manager throw std::runtime_error, a different type from the
// std::logic_error for a missing manager, so catching one does not catch the other.
void VxTween::cancelTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    global().cancelTweensOf(object, fieldPaths);
}

// Looping and ping-pong tweens are left running, and inactive ones are not touched. The others get
// one very large update() step, and finish() is not called as part of it.
void VxTween::completeTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths) {
    global().completeTweensOf(object, fieldPaths);
}

}  // namespace vx
