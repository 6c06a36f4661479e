/*
 * Sends mouse events straight to a button and watches its click handler, toggle state, alpha and
 * icon. A click is a press followed by a release on the same button; it calls the handler and
 * flips the toggled flag, which changes the alpha only in toggle mode.
 */
#include <gtest/gtest.h>

#include "engine/assets/VxSystemButton.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/InputEvents.h"

namespace vx {
namespace {

// Dispatches on the button itself, so no stage or pointer position is involved.
void send(VxSystemButton& button, const char* type) {
    platform::MouseEvent event(type);
    button.dispatchEvent(event);
}

TEST(VxSystemButton, ClickCallsTheHandlerOnlyWhenPressedOnTheButton) {
    int clicks = 0;
    VxSystemButton button(std::make_shared<platform::BitmapData>(4, 4), [&] { ++clicks; });
    send(button, platform::MouseEvent::MOUSE_UP);  // pressed elsewhere, released here
    EXPECT_EQ(clicks, 0);
    send(button, platform::MouseEvent::MOUSE_DOWN);
    send(button, platform::MouseEvent::MOUSE_UP);
    EXPECT_EQ(clicks, 1);
    EXPECT_DOUBLE_EQ(button.alpha(), 1) << "outside toggle mode the state is only stored";
    EXPECT_TRUE(button.toggled);

    // A disabled button ignores the whole press and release, so the count stays at 1.
    button.enabled = false;
    send(button, platform::MouseEvent::MOUSE_DOWN);
    send(button, platform::MouseEvent::MOUSE_UP);
    EXPECT_EQ(clicks, 1);
}

TEST(VxSystemButton, ToggleModeAndHoverChangeAlpha) {
    // Both the icon and the handler are null here, and clicking must still work.
    VxSystemButton button(nullptr, nullptr, true);
    // The first click switches on and dims to 0.3, the second switches off and restores 1.
    for (bool expected : {true, false}) {
        send(button, platform::MouseEvent::MOUSE_DOWN);
        send(button, platform::MouseEvent::MOUSE_UP);
        EXPECT_EQ(button.toggled, expected);
        EXPECT_DOUBLE_EQ(button.alpha(), expected ? 0.3 : 1);
    }
    // Hovering is tested while the button is off, so leaving it returns the alpha to 1.
    send(button, platform::MouseEvent::MOUSE_OVER);
    EXPECT_DOUBLE_EQ(button.alpha(), 0.8);
    send(button, platform::MouseEvent::MOUSE_OUT);
    EXPECT_DOUBLE_EQ(button.alpha(), 1);
    button.enabled = false;
    // The alpha would drop to 0.8 if the disabled button still reacted.
    send(button, platform::MouseEvent::MOUSE_OVER);
    EXPECT_DOUBLE_EQ(button.alpha(), 1);
}

TEST(VxSystemButton, ChangeIconReplacesTheChildAndDestroyStopsListening) {
    int clicks = 0;
    VxSystemButton button(std::make_shared<platform::BitmapData>(4, 4), [&] { ++clicks; });
    auto first = button.icon();
    button.changeIcon(std::make_shared<platform::BitmapData>(8, 8));
    // The old icon is taken out as the new one goes in, so the count does not grow.
    EXPECT_EQ(button.numChildren(), 1);
    EXPECT_NE(button.icon(), first);
    EXPECT_EQ(button.icon()->bitmapData()->width(), 8);

    button.destroy();
    // A second destroy has nothing left to release and must do no harm.
    button.destroy();
    EXPECT_EQ(button.icon(), nullptr);
    send(button, platform::MouseEvent::MOUSE_DOWN);
    send(button, platform::MouseEvent::MOUSE_UP);
    // No click came before destroy, so a count of 0 means the listeners are gone.
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.numChildren(), 1);  // the icon stays shown
}

}  // namespace
}  // namespace vx
