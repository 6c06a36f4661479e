#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/util/IVxDestroyable.h"
#include "engine/util/VxPool.h"

namespace vx {

class VxObject;
class VxTimer;

// Blinks an object's `visible` flag on a timer; at most one flicker per object.
// Flickers are pooled. The registry holds objects weakly: an object that is gone
// is never reported as flickering, and its flicker goes back to the pool.
class VxFlicker : public IVxDestroyable, public std::enable_shared_from_this<VxFlicker> {
public:
    using Callback = std::function<void(VxFlicker&)>;

    // duration 0: until stopped; interval <= 0: the current frame's elapsed time.
    static std::shared_ptr<VxFlicker> flicker(const std::shared_ptr<VxObject>& object, double duration = 1,
                                              double interval = 0.04, bool endVisibility = true,
                                              bool forceRestart = true, Callback completionCallback = nullptr,
                                              Callback progressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<VxObject>& object);
    // Leaves the object visible.
    static void stopFlickering(const std::shared_ptr<VxObject>& object);
    // Empties the pool and the registry, cancelling running timers.
    static void resetStatics();

    std::weak_ptr<VxObject> object;
    bool endVisibility = true;
    std::shared_ptr<VxTimer> timer;
    Callback completionCallback;
    Callback progressCallback;
    double duration = 0;
    double interval = 0;

    void start(const std::shared_ptr<VxObject>& object, double duration, double interval, bool endVisibility,
               Callback completionCallback, Callback progressCallback);
    void stop();
    // Unbinds the object and returns this flicker to the pool.
    void release();
    void destroy() override;

private:
    using Registry = std::map<std::weak_ptr<VxObject>, std::shared_ptr<VxFlicker>, std::owner_less<>>;
    static VxPool<VxFlicker>& _pool();
    static Registry& _boundObjects();
    // Drops the bindings of objects that no longer exist.
    static void prune();

    void flickerProgress(uint64_t run);

    // Changes at every start and release, so a stale timer or a callback that
    // restarted this flicker is recognised.
    uint64_t run_ = 0;
};

}  // namespace vx
