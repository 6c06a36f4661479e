#pragma once
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxInput.h"
#include "engine/sprite/VxSprite.h"
#include "engine/ui/buttons/VxButtonEvent.h"
#include "platform/display/EventDispatcher.h"

namespace vx {

class VxAtlas;
class VxPointer;

// A clickable sprite with three statuses (normal, highlight, pressed), an optional label
// drawn over it, pointer input (mouse buttons and touches) tested on every camera it is
// drawn on, and four events. T is the label's sprite type. Made with
// VxSprite::create<...>(x, y, onClick).
template <class T>
class VxTypedButton : public VxSprite, public IVxInput {
public:
    static constexpr int NORMAL = 0;
    static constexpr int HIGHLIGHT = 1;
    static constexpr int PRESSED = 2;
    static constexpr const char* DEFAULT_GRAPHIC = "vx/images/ui/button.png";

    explicit VxTypedButton(double x = 0, double y = 0, VxButtonEvent::Callback onClick = nullptr);
    ~VxTypedButton() override;

    // Written through set_label.
    std::shared_ptr<T> label;
    std::array<VxPoint::Ptr, 3> labelOffsets;
    std::array<double, 3> labelAlphas{0.8, 1.0, 0.5};
    // Animation per status; subclasses append their own states.
    std::vector<std::string> statusAnimations{"normal", "highlight", "pressed"};
    bool allowSwiping = true;
    std::vector<int32_t> mouseButtons{-1};
    double maxInputMovement = std::numeric_limits<double>::infinity();
    // Written through set_status.
    int status = NORMAL;
    std::shared_ptr<VxButtonEvent> onUp, onDown, onOver, onOut;
    // The mouse button or touch whose press started the current press.
    std::shared_ptr<IVxInput> currentInput;
    // The button's own state: pressed by onDownHandler, released by onUp/onOut.
    std::shared_ptr<VxInput> input = std::make_shared<VxInput>(0);
    int lastStatus = -1;

    virtual void loadDefaultGraphic();
    void graphicLoaded() override;
    void setupAnimation(const std::string& animationName, int frameIndex);

    void update(double elapsed) override;
    void draw() override;
    // Also removes the stage listener; safe twice, and from the button's own callbacks.
    void destroy() override;
    bool destroyed() const { return destroyed_; }

    virtual void updateButton();
    bool checkMouseOverlap();
    bool checkTouchOverlap();
    bool checkInput(const VxPointer& pointer, const std::shared_ptr<IVxInput>& pressInput,
                    const VxPoint& justPressedPosition, const std::shared_ptr<VxCamera>& camera);
    void updateStatus(const std::shared_ptr<IVxInput>& pressInput);
    virtual void onUpHandler();
    virtual void onDownHandler();
    virtual void onOverHandler();
    virtual void onOutHandler();
    // The stage's "mouseUp": releases a pressed, visible, existing and active button.
    void onUpEventListener(platform::Event& event);
    virtual void updateStatusAnimation();
    void updateLabelPosition();
    void updateLabelAlpha();

    const std::shared_ptr<T>& set_label(const std::shared_ptr<T>& value);
    // Only the three statuses are taken; another value leaves the status as it is.
    int set_status(int value);
    double set_alpha(double value) override;
    double set_x(double value) override;
    double set_y(double value) override;

    bool get_justReleased() const override { return input && input->get_justReleased(); }
    bool get_released() const override { return input && input->get_released(); }
    bool get_pressed() const override { return input && input->get_pressed(); }
    bool get_justPressed() const override { return input && input->get_justPressed(); }

    // Moves the button's graphic (cut in tiles of the same size) and the label's into the
    // atlas; false when the atlas has no room for either.
    bool stampOnAtlas(VxAtlas& atlas);

protected:
    void postConstruct() override;

private:
    // Gives a label back its own scroll factor (it shares the button's while attached).
    static void detachLabel(const std::shared_ptr<T>& old);

    platform::ListenerToken mouseUpListener_;
    VxPoint::Ptr pointerPoint_ = VxPoint::get();
    bool destroyed_ = false;
};

}  // namespace vx
