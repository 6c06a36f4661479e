#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/VxBasic.h"
#include "engine/signal/VxSignalToken.h"

namespace vx {

class VxTimer;

// The timer plugin: advances its timers once per step; every screen switch drops them.
class VxTimerManager : public VxBasic {
public:
    VxTimerManager();
    std::string className() const override { return "VxTimerManager"; }

    void add(const std::shared_ptr<VxTimer>& timer);
    // Moves the last timer into the freed slot (the order is not kept).
    void remove(const VxTimer& timer);
    // Drops every timer; a dropped timer can be started again.
    void clear();
    // Runs every finite, active timer to its end, one completion call per loop.
    void completeAll();
    void forEach(const std::function<void(VxTimer&)>& function);
    void update(double elapsed) override;
    void destroy() override;

private:
    std::vector<std::shared_ptr<VxTimer>> _timers;
    bool destroyed_ = false;
    VxSignalToken switchListener_;
};

}  // namespace vx
