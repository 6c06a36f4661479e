#pragma once
#include <functional>
#include <memory>

#include "engine/util/IVxDestroyable.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace platform {
class Bitmap;
class BitmapData;
}  // namespace platform

namespace vx {

// An icon button on the display list: dims while hovered, calls `upHandler` on a
// click that started on it, and in toggle mode keeps a pressed state (alpha 0.3).
class VxSystemButton : public platform::Sprite, public IVxDestroyable {
public:
    explicit VxSystemButton(std::shared_ptr<platform::BitmapData> icon = nullptr,
                            std::function<void()> upHandler = nullptr, bool toggleMode = false);
    std::string className() const override { return "VxSystemButton"; }

    std::function<void()> upHandler;
    bool enabled = true;
    bool toggleMode = false;
    bool toggled = false;

    void changeIcon(std::shared_ptr<platform::BitmapData> icon);
    bool set_toggled(bool value);
    // Stops listening to the mouse and drops the icon and handler references.
    void destroy() override;

    const std::shared_ptr<platform::Bitmap>& icon() const { return _icon; }

private:
    void onMouseDown();
    void onMouseUp();
    void onMouseOver();
    void onMouseOut();

    std::shared_ptr<platform::Bitmap> _icon;
    bool _mouseDown = false;
    platform::ListenerToken upToken_, downToken_, outToken_, overToken_;
};

}  // namespace vx
