#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxTimerManager;

// A countdown of `loops` loops of `time` seconds (0 loops: endless), advanced by its
// manager; `onComplete` runs after each step in which at least one loop completed.
class VxTimer : public IVxDestroyable, public std::enable_shared_from_this<VxTimer> {
public:
    using Callback = std::function<void(VxTimer&)>;

    // Default manager of new timers (the first plugin).
    static std::shared_ptr<VxTimerManager> globalManager;

    // Null: the global manager.
    explicit VxTimer(std::shared_ptr<VxTimerManager> manager = nullptr);

    std::weak_ptr<VxTimerManager> manager;
    double time = 0;
    int32_t loops = 0;
    bool active = false;
    bool finished = false;
    Callback onComplete;

    // Joins the manager (once), stores |time| and |loops|, restarts the counters.
    VxTimer& start(double time = 1, Callback onComplete = nullptr, int32_t loops = 1);
    // start() again with newTime (the current time when negative), keeping onComplete and loops.
    VxTimer& reset(double newTime = -1);
    // Finished and out of the manager; no callback.
    void cancel();
    // Drops onComplete only; the timer keeps running.
    void destroy() override;

    // Called by the manager only.
    void update(double elapsed);
    void onLoopFinished();

    double get_timeLeft() const { return time - _timeCounter; }
    double get_elapsedTime() const { return _timeCounter; }
    int32_t get_loopsLeft() const { return loops - _loopsCounter; }
    int32_t get_elapsedLoops() const { return _loopsCounter; }
    double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

private:
    friend class VxTimerManager;

    double _timeCounter = 0;
    int32_t _loopsCounter = 0;
    bool _inManager = false;
};

}  // namespace vx
