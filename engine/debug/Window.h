#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextField.h"

namespace vx {
class VxSystemButton;
}

namespace vx::debug {

// A panel of the debugger overlay: title bar, body, shadow, optional icon, resize handle
// and close button. Dragged by its title bar, resized by its handle, kept inside its
// bounds; a non-closable window keeps its visibility in the save store under
// "windowSettings". Create with std::make_shared; its stage listeners end with it.
class Window : public platform::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xDD5F5F5F;
    static constexpr uint32_t HEADER_COLOR = 0xBB000000;
    static constexpr double HEADER_ALPHA = 0.8;
    static constexpr int HEADER_HEIGHT = 15;
    // Non-closable windows made so far; the next one's slot in the saved list.
    static int WINDOW_AMOUNT;

    Window(const std::string& title, std::shared_ptr<platform::BitmapData> icon = nullptr, double width = 0,
           double height = 0, bool resizable = true, std::optional<platform::Rectangle> bounds = std::nullopt,
           bool closable = false, bool alwaysOnTop = true);
    ~Window() override;
    std::string className() const override { return "Window"; }

    platform::Point minSize{50, 30};
    platform::Point maxSize;
    std::shared_ptr<VxSystemButton> toggleButton;

    void reposition(double x, double y);
    void resize(double width, double height);
    void updateBounds(std::optional<platform::Rectangle> bounds);
    void setVisible(bool value);
    virtual void destroy();
    virtual void toggleVisible() { setVisible(!visible()); }
    virtual void update() {}
    void putOnTop();
    void bound();
    void updateSize();
    void close() { destroy(); }

    int windowWidth() const { return _width; }
    int windowHeight() const { return _height; }
    int id() const { return _id; }
    bool dragging() const { return _dragging; }
    bool resizing() const { return _resizing; }

    // Resets WINDOW_AMOUNT (for tests).
    static void resetStatics() { WINDOW_AMOUNT = 0; }

private:
    void loadSaveData();
    void initSaveData();
    void init();
    void onMouseMove();
    void onMouseDown();
    void onMouseUp();

    int _width = 0, _height = 0;
    std::optional<platform::Rectangle> _bounds;
    std::shared_ptr<platform::Bitmap> _background, _header, _shadow, _handle, _icon;
    std::shared_ptr<platform::TextField> _title;
    std::shared_ptr<VxSystemButton> _closeButton;
    bool _overHeader = false, _overHandle = false;
    platform::Point _drag;
    bool _dragging = false, _resizing = false;
    bool _resizable, _closable, _alwaysOnTop;
    int _id = -1;
    platform::ListenerToken _enterFrame, _stageMove, _stageUp, _down;
};

}  // namespace vx::debug
