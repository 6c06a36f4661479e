#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/VxColor.h"
#include "engine/math/VxPoint.h"
#include "engine/tween/VxEase.h"
#include "engine/util/IVxDestroyable.h"
#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Object.h"

namespace vx {

class VxTween;
class VxTweenManager;
class VxObject;
class VarTween;
class NumTween;
class AngleTween;
class ColorTween;
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;

using TweenCallback = std::function<void(VxTween&)>;

// What a tween does at the end of a run; BACKWARD combines with one of the others.
struct VxTweenType {
    static constexpr int32_t PERSIST = 1;
    static constexpr int32_t LOOPING = 2;
    static constexpr int32_t PINGPONG = 4;
    static constexpr int32_t ONESHOT = 8;
    static constexpr int32_t BACKWARD = 16;
};

// Options of every tween; a missing field takes its default.
struct TweenOptions {
    std::optional<int32_t> type;  // ONESHOT when missing
    EaseFunction ease;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    std::optional<double> startDelay;
    std::optional<double> loopDelay;
};

// Base of every tween: turns the time since its start into the progress `scale`
// (eased, directed), runs the callbacks, repeats by its type and chains tweens.
// Its manager steps it and calls finish() after a step that reached the end.
class VxTween : public platform::Object, public IVxDestroyable {
public:
    static std::shared_ptr<VxTweenManager> globalManager;
    // The type flags, also reachable through the class.
    static constexpr int32_t PERSIST = VxTweenType::PERSIST;
    static constexpr int32_t LOOPING = VxTweenType::LOOPING;
    static constexpr int32_t PINGPONG = VxTweenType::PINGPONG;
    static constexpr int32_t ONESHOT = VxTweenType::ONESHOT;
    static constexpr int32_t BACKWARD = VxTweenType::BACKWARD;

    // Shortcuts to the global manager's operations of the same names.
    static std::shared_ptr<VarTween> tween(const platform::Dynamic& object, const platform::Dynamic& values,
                                           double duration = 1, TweenOptions options = {});
    static std::shared_ptr<NumTween> num(double fromValue, double toValue, double duration = 1,
                                         TweenOptions options = {}, std::function<void(double)> tweenFunction = {});
    static std::shared_ptr<AngleTween> angle(std::shared_ptr<VxObject> sprite, double fromAngle, double toAngle,
                                             double duration = 1, TweenOptions options = {});
    static std::shared_ptr<ColorTween> color(std::shared_ptr<VxObject> sprite, double duration, VxColor fromColor,
                                             VxColor toColor, TweenOptions options = {});
    static std::shared_ptr<LinearMotion> linearMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                      double toX, double toY, double durationOrSpeed = 1,
                                                      bool useDuration = true, TweenOptions options = {});
    static std::shared_ptr<QuadMotion> quadMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                  double controlX, double controlY, double toX, double toY,
                                                  double durationOrSpeed = 1, bool useDuration = true,
                                                  TweenOptions options = {});
    static std::shared_ptr<CubicMotion> cubicMotion(std::shared_ptr<VxObject> object, double fromX, double fromY,
                                                    double aX, double aY, double bX, double bY, double toX, double toY,
                                                    double duration = 1, TweenOptions options = {});
    static std::shared_ptr<CircularMotion> circularMotion(std::shared_ptr<VxObject> object, double centerX,
                                                          double centerY, double radius, double angle, bool clockwise,
                                                          double durationOrSpeed = 1, bool useDuration = true,
                                                          TweenOptions options = {});
    static std::shared_ptr<LinearPath> linearPath(std::shared_ptr<VxObject> object,
                                                  const std::vector<VxPoint::Ptr>& points, double durationOrSpeed = 1,
                                                  bool useDuration = true, TweenOptions options = {});
    static std::shared_ptr<QuadPath> quadPath(std::shared_ptr<VxObject> object, const std::vector<VxPoint::Ptr>& points,
                                              double durationOrSpeed = 1, bool useDuration = true,
                                              TweenOptions options = {});
    static void cancelTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths = {});
    static void completeTweensOf(const platform::Dynamic& object, const std::vector<std::string>& fieldPaths = {});

    // Sets the fields from the options; neither starts the tween nor adds it to a manager.
    // The options come by value: a record made in the call or the default {} could not
    // bind to a reference, so the caller's own record keeps no filled type.
    explicit VxTween(TweenOptions options = {}, std::shared_ptr<VxTweenManager> manager = nullptr);
    std::string className() const override { return "VxTween"; }

    // Fills a missing type with ONESHOT, in the caller's record.
    static TweenOptions& resolveTweenOptions(TweenOptions& options);

    std::weak_ptr<VxTweenManager> manager;
    bool active = false;
    double duration = 0;
    EaseFunction ease;
    TweenCallback onStart;
    TweenCallback onUpdate;
    TweenCallback onComplete;
    int32_t type = 0;
    bool finished = false;
    double scale = 0;
    bool backward = false;
    int32_t executions = 0;
    double startDelay = 0;
    double loopDelay = 0;
    double _secondsSinceStart = 0;
    double _delayToUse = 0;
    bool _running = false;
    bool _waitingForRestart = false;
    std::vector<std::shared_ptr<VxTween>> _chainedTweens;
    std::shared_ptr<VxTween> _nextTweenInChain;

    VxTween& setDelays(std::optional<double> startDelay, std::optional<double> loopDelay);
    double set_startDelay(double value);
    double set_loopDelay(double value);
    int32_t set_type(int32_t value);
    bool set_active(bool value);
    double get_percent() const;
    double set_percent(double value);

    // Frees every reference; safe twice.
    void destroy() override;
    // Advances the run by `elapsed` seconds; subclasses then apply `scale`.
    virtual void update(double elapsed);
    // Begins a run (after its delay).
    virtual VxTween& start();
    // Stops the run and starts the next tween of the chain.
    virtual void onEnd();
    // Whether this tween changes `object` (and its field `field` when given).
    virtual bool isTweenOf(const platform::Dynamic& object, std::optional<std::string_view> field = {}) const;

    void restart();
    // The end-of-run step, called by the manager after the step that reached the end.
    void finish();
    void setVarsOnEnd();
    // Stops, leaves the manager and is destroyed; a chained tween starts.
    void cancel();

    std::shared_ptr<VxTween> then(const std::shared_ptr<VxTween>& tween);
    std::shared_ptr<VxTween> wait(double delay);
    std::shared_ptr<VxTween> addChainedTween(const std::shared_ptr<VxTween>& tween);
    void setChain(const std::vector<std::shared_ptr<VxTween>>& tweens);
    void processTweenChain();
    void doNextTween(const std::shared_ptr<VxTween>& tween);
    // Cancels the started chain from its far end back, then this tween.
    void cancelChain();

protected:
    std::shared_ptr<VxTween> self();
    // The delay of the current run.
    double runDelay() const { return executions > 0 ? loopDelay : startDelay; }
};

}  // namespace vx
