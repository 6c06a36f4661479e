#pragma once
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/geom/Point.h"
#include "platform/text/TextField.h"

namespace vx::debug {

// A small text box of the debugger, shown while the pointer rests on its owner and kept
// inside the stage. A size of 0 or less on an axis fits the text on that axis.
class TooltipOverlay : public platform::Sprite {
public:
    static constexpr uint32_t BG_COLOR = 0xFF3A3A3A;
    static constexpr double TEXT_ALPHA = 0.8;
    static constexpr int MARGIN_X = 10;
    static constexpr double MARGIN_Y = 10.0;

    TooltipOverlay(const std::shared_ptr<platform::DisplayObject>& target, const std::string& text,
                   double width = 0, double height = 0);
    std::string className() const override { return "TooltipOverlay"; }

    void setText(const std::string& text);
    void reposition(double x, double y);
    void resize(double width, double height);
    void setVisible(bool value);
    void toggleVisible() { setVisible(!visible()); }
    void putOnTop();
    void updateSize();
    void ensureOnScreen();
    void destroy();

    // Fixed size wanted on each axis; 0 or less fits the text on that axis.
    platform::Point maxSize;

    std::shared_ptr<platform::DisplayObject> owner() const { return _owner.lock(); }
    const std::shared_ptr<platform::TextField>& textField() const { return _textField; }
    int boxWidth() const { return _width; }
    int boxHeight() const { return _height; }

private:
    // The owner's "mouseOver" shows the box beside the pointer, its "mouseOut" hides it.
    void handleMouseEvents(platform::Event& event);

    int _width = 0, _height = 0;
    std::shared_ptr<platform::Bitmap> _background, _shadow;
    std::shared_ptr<platform::TextField> _textField;
    std::weak_ptr<platform::DisplayObject> _owner;
    platform::ListenerToken _over, _out;
};

// The debugger's tooltips, created in one container and removed by owner.
class Tooltip {
public:
    static void init(std::shared_ptr<platform::Sprite> container);
    // Without init the box is made but added to no container.
    static std::shared_ptr<TooltipOverlay> add(const std::shared_ptr<platform::DisplayObject>& target,
                                               const std::string& text);
    static bool remove(const std::shared_ptr<platform::DisplayObject>& target);
    static void reset();
};

}  // namespace vx::debug
