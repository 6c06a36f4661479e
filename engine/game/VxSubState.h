#pragma once
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/game/VxState.h"

namespace vx {

class VxBGSprite;

// A screen opened over another (pause, game over). Its parent applies open and close
// requests at its next tryUpdate; a sub-screen kept alive can be opened again.
class VxSubState : public VxState {
public:
    // Background colour, ARGB; 0 is fully transparent. In tile mode the background is
    // a sprite of its own, made here.
    explicit VxSubState(uint32_t bgColor = 0);
    std::string className() const override { return "VxSubState"; }

    std::function<void()> openCallback;
    std::function<void()> closeCallback;

    // Asks the parent to close this sub-screen when it is the parent's current one.
    void close();
    uint32_t get_bgColor() const override { return _bgColor; }
    // Also paints the background sprite's pixel (tile mode).
    uint32_t set_bgColor(uint32_t color) override;
    std::shared_ptr<VxState> parentState() const { return _parentState.lock(); }
    // Null outside tile mode and after destroy.
    const std::shared_ptr<VxBGSprite>& bgSprite() const { return _bgSprite; }

    // The background over each camera, then the members and the sub-screen chain.
    void draw() override;
    // Destroys the background sprite too, so its unique graphic leaves the cache.
    void destroy() override;

private:
    friend class VxState;

    std::shared_ptr<VxBGSprite> _bgSprite;
    std::weak_ptr<VxState> _parentState;
    uint32_t _bgColor = 0;
    bool _created = false;
};

}  // namespace vx
