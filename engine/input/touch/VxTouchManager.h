#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/IVxInputManager.h"
#include "engine/input/touch/VxTouch.h"
#include "platform/display/EventDispatcher.h"

namespace platform {
class TouchEvent;
}

namespace vx {

// The touch input manager (VxG::touches): active touches by order and id, finished ones
// kept for reuse. After destroy() it ignores every event and finds no touch.
class VxTouchManager : public IVxInputManager {
public:
    using TouchList = std::vector<std::shared_ptr<VxTouch>>;

    static int32_t maxTouchPoints;

    VxTouchManager();
    std::string className() const override { return "VxTouchManager"; }

    // Active touches in the order they began.
    TouchList list;
    // Finished touches, reused last in, first out.
    TouchList _inactiveTouches;
    std::unordered_map<int32_t, std::shared_ptr<VxTouch>> _touchesCache;

    std::shared_ptr<VxTouch> getByID(int32_t touchPointID) const;
    std::shared_ptr<VxTouch> getFirst() const;
    // Fill `result` (emptied first) with the active touches just pressed / just released.
    TouchList& justStarted(TouchList& result) const;
    TouchList justStarted() const;
    TouchList& justReleased(TouchList& result) const;
    TouchList justReleased() const;

    void handleTouchBegin(const platform::TouchEvent& event);
    void handleTouchMove(const platform::TouchEvent& event);
    void handleTouchEnd(const platform::TouchEvent& event);
    std::shared_ptr<VxTouch> add(const std::shared_ptr<VxTouch>& touch);
    std::shared_ptr<VxTouch> recycle(int32_t x, int32_t y, int32_t touchPointID);

    void update() override;
    // Retires every active touch without a swipe.
    void reset() override;
    void onFocus() override {}
    void onFocusLost() override { reset(); }
    void destroy() override;

private:
    TouchList& collect(TouchList& result, bool (VxTouch::*test)() const) const;

    bool destroyed_ = false;
    std::vector<platform::ListenerToken> stageListeners_;
};

}  // namespace vx
