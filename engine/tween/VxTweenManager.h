#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/VxBasic.h"
#include "engine/signal/VxSignalToken.h"
#include "engine/tween/VxTween.h"

namespace vx {

// The tween plugin: advances its tweens once per step, then finishes those that
// reached their end. Every screen switch deactivates and destroys them all.
class VxTweenManager : public VxBasic {
public:
    // Passed to update() by completeAll and completeTweensOf: ends any run.
    static constexpr double COMPLETE_ELAPSED = 1.79e308;

    VxTweenManager();
    std::string className() const override { return "VxTweenManager"; }

    std::vector<std::shared_ptr<VxTween>> _tweens;

    // Appends the tween (no check for one already listed), starting it when asked.
    template <class T>
    std::shared_ptr<T> add(const std::shared_ptr<T>& tween, bool start = false) {
        if (!tween) return tween;
        _tweens.push_back(tween);
        if (start) tween->start();
        return tween;
    }
    // Deactivates (and destroys) the tween, then moves the last tween into its slot.
    std::shared_ptr<VxTween> remove(const std::shared_ptr<VxTween>& tween, bool destroy = true);
    // Deactivates and destroys every tween, without callbacks or chains.
    void clear();
    void update(double elapsed) override;
    void completeAll();
    void forEach(const std::function<void(VxTween&)>& function);
    void cancelTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    void completeTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    // Calls `function` once per tween acting on the object (or on one of the given field paths
    // of it), walking from the back so that the function may remove tweens.
    void forEachTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths,
                         const std::function<void(VxTween&)>& function);
    // Leaves the tweens as they are and stops listening to screen switches.
    void destroy() override;

    std::shared_ptr<VarTween> tween(const platform::Dynamic& object, const platform::Dynamic& values,
                                    double duration = 1, TweenOptions options = {});
    std::shared_ptr<NumTween> num(double fromValue, double toValue, double duration = 1, TweenOptions options = {},
                                  std::function<void(double)> tweenFunction = {});
    std::shared_ptr<AngleTween> angle(std::shared_ptr<VxObject> sprite, double fromAngle, double toAngle,
                                      double duration = 1, TweenOptions options = {});
    std::shared_ptr<ColorTween> color(std::shared_ptr<VxObject> sprite, double duration, VxColor fromColor,
                                      VxColor toColor, TweenOptions options = {});
    std::shared_ptr<LinearMotion> linearMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                               double toX, double toY, double durationOrSpeed = 1,
                                               bool useDuration = true, TweenOptions options = {});
    std::shared_ptr<QuadMotion> quadMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                           double controlX, double controlY, double toX, double toY,
                                           double durationOrSpeed = 1, bool useDuration = true,
                                           TweenOptions options = {});
    std::shared_ptr<CubicMotion> cubicMotion(std::shared_ptr<VxObject> object, double fromX, double fromY, double aX,
                                             double aY, double bX, double bY, double toX, double toY,
                                             double duration = 1, TweenOptions options = {});
    std::shared_ptr<CircularMotion> circularMotion(std::shared_ptr<VxObject> object, double centerX, double centerY,
                                                   double radius, double angle, bool clockwise,
                                                   double durationOrSpeed = 1, bool useDuration = true,
                                                   TweenOptions options = {});
    std::shared_ptr<LinearPath> linearPath(std::shared_ptr<VxObject> object, const std::vector<VxPoint::Ptr>& points,
                                           double durationOrSpeed = 1, bool useDuration = true,
                                           TweenOptions options = {});
    std::shared_ptr<QuadPath> quadPath(std::shared_ptr<VxObject> object, const std::vector<VxPoint::Ptr>& points,
                                       double durationOrSpeed = 1, bool useDuration = true, TweenOptions options = {});

private:
    std::shared_ptr<VxTweenManager> self();

    VxSignalToken switchListener_;
};

}  // namespace vx
