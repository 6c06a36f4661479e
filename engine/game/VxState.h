#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/VxTypedGroup.h"
#include "engine/signal/VxSignal.h"

namespace vx {

class VxSubState;

// A screen: a member group the game object makes current, creates once, updates and
// draws every step and destroys when replaced. One sub-screen can be open on top;
// opening and closing are requests applied inside tryUpdate.
class VxState : public VxTypedGroup<VxBasic> {
public:
    using SubStateSignal = VxSignal1<std::shared_ptr<VxSubState>>;

    explicit VxState(int32_t maxSize = 0);
    // The screen's class name (reported by the headless harness).
    std::string className() const override { return "VxState"; }

    bool persistentUpdate = false;
    bool persistentDraw = true;
    bool destroySubStates = true;
    // The open sub-screen; changed only by resetSubState and destroy.
    std::shared_ptr<VxSubState> subState;

    // Builds the screen's content; called once when it becomes current.
    virtual void create() {}
    virtual void openSubState(std::shared_ptr<VxSubState> subState);
    virtual void closeSubState();
    // Whether a switch to `nextState` may be recorded (false vetoes it).
    virtual bool switchTo(const std::shared_ptr<VxState>& nextState);
    virtual void onResize(int width, int height) { (void)width, (void)height; }
    virtual uint32_t get_bgColor() const;
    virtual uint32_t set_bgColor(uint32_t color);

    // One step of this screen and its sub-screen chain.
    void tryUpdate(double elapsed);
    // Applies a pending sub-screen change.
    void resetSubState();
    void onFocus() {}
    void onFocusLost() {}
    SubStateSignal& get_subStateOpened();
    SubStateSignal& get_subStateClosed();

    void draw() override;
    void destroy() override;

protected:
    std::shared_ptr<VxSubState> _requestedSubState;
    bool _requestSubStateReset = false;
    std::shared_ptr<SubStateSignal> _subStateOpened;
    std::shared_ptr<SubStateSignal> _subStateClosed;
};

}  // namespace vx
