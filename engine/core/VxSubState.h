#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/VxState.h"

namespace vx {

// A screen opened over another (pause, game over). Its parent applies open and close
// requests at its next tryUpdate; a sub-screen kept alive can be opened again.
class VxSubState : public VxState {
public:
    // Background colour, ARGB; 0 is fully transparent.
    explicit VxSubState(uint32_t bgColor = 0);
    std::string className() const override { return "VxSubState"; }

    std::function<void()> openCallback;
    std::function<void()> closeCallback;

    // Asks the parent to close this sub-screen when it is the parent's current one.
    void close();
    uint32_t get_bgColor() const override { return _bgColor; }
    uint32_t set_bgColor(uint32_t color) override { return _bgColor = color; }
    std::shared_ptr<VxState> parentState() const { return _parentState.lock(); }

    void destroy() override;

private:
    friend class VxState;

    std::weak_ptr<VxState> _parentState;
    uint32_t _bgColor = 0;
    bool _created = false;
};

}  // namespace vx
