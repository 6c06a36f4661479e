
/*
 * Exercises a check box made of a box sprite, a mark sprite and an inner text button, on the game
 * the widget fixture sets up. A click goes through the inner button, flips the checked flag, shows
 * or hides the mark, runs the callback and is logged by the screen. Layout that depends on the
 * caption waits for an update, so tests step the widget before they measure it. The last test
 * registers the widget classes and then builds check boxes by name through the factory.
 */
#include <cmath>
#include "engine/timer/VxTimer.h"
#include "engine/ui/widgets/CheckStyle.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "platform/runtime/Factory.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUICheckBox;

TEST_F(WidgetTest, CheckBoxTogglesByBoxOrTextAndReports) {
    int calls = 0;
    // The two empty images ask for the default box and mark.
    auto c = vx::VxSprite::create<VxUICheckBox>(20, 30, VxUICheckBox::Image{}, VxUICheckBox::Image{},
                                                std::string("Sound"), 100, platform::Dynamic(), [&] { ++calls; });
    EXPECT_DOUBLE_EQ(c->box->x, 20);
    // The width is the box, a gap of 2 and the label: 11 + 2 + 100.
    EXPECT_DOUBLE_EQ(c->max_width, 113);
    EXPECT_EQ(c->get_text(), "Sound");
    // The label keeps the centring of the button's first, 80 x 20 skin; the click area is box-high.
    step(*c);
    auto label = c->getLabel();
    ASSERT_TRUE(label);
    EXPECT_DOUBLE_EQ(c->button->get_height(), c->box->get_height());
    EXPECT_DOUBLE_EQ(c->button->_centerLabelOffset->y(), (20 - label->get_height()) / 2);
    // floor(v + 0.5) rounds to the nearest whole pixel, which is where the label is put.
    EXPECT_DOUBLE_EQ(label->y, std::floor(c->button->y + (20 - label->get_height()) / 2 + 0.5));
    // Null params still become a list, holding the widget's own "checked" entry.
    ASSERT_EQ(c->params.size(), 1);
    EXPECT_EQ(c->params.at(0).get("name").asString(), "checked");

    click(*c, 25, 35);  // on the box
    EXPECT_TRUE(c->checked);
    EXPECT_TRUE(c->mark->visible);
    click(*c, 60, 35);  // on the text
    EXPECT_FALSE(c->checked);
    EXPECT_EQ(calls, 2);
    // In both clicks the check box reports before its inner button does. No out_button comes
    // between them, since the click area covers the box as well as the text.
    EXPECT_EQ(screen->log, (std::vector<std::string>{"over_button", "down_button", "click_check_box:true",
                                                     "click_button", "over_button", "down_button",
                                                     "click_check_box:false", "click_button", "over_button"}));
    EXPECT_EQ(c->params.size(), 1);  // unchanged by toggling
    EXPECT_FALSE(c->params.at(0).get("value").asBool());

    screen->log.clear();
    // Setting the flag from code updates the mark but sends no event.
    c->set_checked(true);
    EXPECT_TRUE(c->mark->visible);
    EXPECT_TRUE(screen->log.empty());

    // This switch belongs to the check box alone: its own event stops, while the inner button
    // still sends click_button and the callback still runs.
    c->broadcastToVxUI = false;
    click(*c, 25, 35);
    EXPECT_FALSE(c->checked);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(std::count(screen->log.begin(), screen->log.end(), "click_button"), 1);
    EXPECT_EQ(std::count_if(screen->log.begin(), screen->log.end(),
                            [](const std::string& e) { return e.rfind("click_check_box", 0) == 0; }),
              0);
}

TEST_F(WidgetTest, HiddenCheckBoxIgnoresClicks) {
    auto c =
        vx::VxSprite::create<VxUICheckBox>(0, 0, VxUICheckBox::Image{}, VxUICheckBox::Image{}, std::string("Hidden"));
    c->set_visible(false);
    click(*c, 5, 5);
    EXPECT_FALSE(c->checked);
}

TEST_F(WidgetTest, ShowingAnUncheckedBoxKeepsItsMarkHidden) {
    auto c =
        vx::VxSprite::create<VxUICheckBox>(0, 0, VxUICheckBox::Image{}, VxUICheckBox::Image{}, std::string("Page"));
    for (bool checked : {false, true}) {
        c->set_checked(checked);
        c->set_visible(false);
        EXPECT_FALSE(c->mark->visible);
        c->set_visible(true);
        // Showing the widget must not simply show all its parts: the mark comes back only if the
        // box is checked.
        EXPECT_EQ(c->mark->visible, checked);
    }
}

TEST_F(WidgetTest, CheckBoxWidensItsClickAreaOnTheNextUpdate) {
    auto c =
        vx::VxSprite::create<VxUICheckBox>(0, 0, VxUICheckBox::Image{}, VxUICheckBox::Image{}, std::string("A"), 20);
    const double before = c->button->get_width();
    c->set_text("A much longer caption than before");
    // The new caption only marks the layout as dirty; the width follows in the update below, which
    // clears the flag.
    EXPECT_DOUBLE_EQ(c->button->get_width(), before);
    step(*c);
    EXPECT_GT(c->button->get_width(), before);
    EXPECT_FALSE(c->checkbox_dirty);
}

TEST_F(WidgetTest, CheckBoxTimerCallbackCentresTheClickAreaOnTheBoxAgain) {
    auto c =
        vx::VxSprite::create<VxUICheckBox>(0, 0, VxUICheckBox::Image{}, VxUICheckBox::Image{}, std::string("Late"));
    c->textY = 3;
    // Moves the box alone, so the click area is out of line until the callback runs.
    c->box->set_y(40);
    auto timer = std::make_shared<vx::VxTimer>();
    // Called directly with a timer that was never started, so no time has to pass.
    c->anchorTime(*timer);
    // Box top 40, plus half the height difference, plus the textY of 3.
    EXPECT_DOUBLE_EQ(c->button->y, 40 + (c->box->get_height() - c->button->get_height()) / 2 + 3);
}

TEST_F(WidgetTest, CheckStyleColoursTheBoxThenStylesTheLabel) {
    auto c =
        vx::VxSprite::create<VxUICheckBox>(0, 0, VxUICheckBox::Image{}, VxUICheckBox::Image{}, std::string("Styled"));
    vx::CheckStyle(0x00FF00, std::nullopt, std::nullopt, 0x0000FF).applyToCheck(*c);
    EXPECT_EQ(c->box->color, 0x00FF00u);
    EXPECT_EQ(c->getLabel()->color, 0x0000FFu);
    // An absent box colour leaves the earlier green alone, while the label colour is still
    // replaced.
    vx::CheckStyle(std::nullopt, std::nullopt, std::nullopt, 0xFF0000).applyToCheck(*c);
    EXPECT_EQ(c->box->color, 0x00FF00u);
    EXPECT_EQ(c->getLabel()->color, 0xFF0000u);
    c->destroy();
    c->destroy();
    EXPECT_FALSE(c->button);
}

TEST_F(WidgetTest, CheckBoxMadeByNameTakesItsImagesAndParams) {
    vx::registerWidgetClasses();
    using platform::Dynamic;
    // Twice as wide as high: square frames take their side from the height, which gives two frames
    // of 20.
    writePng("assets/gfx/wide_box.png", *platform::BitmapData::create(40, 20, true, 0xFF00FF00));
    auto mark = vx::VxSprite::create(0, 0);
    mark->makeGraphic(5, 5);
    auto given = Dynamic::array();
    given.push("row");
    // The factory hands back a base object; the cast gives null for another class, which the
    // assertion below catches.
    auto c = std::dynamic_pointer_cast<VxUICheckBox>(platform::Factory::create(
        "vx.addons.ui.VxUICheckBox",
        {Dynamic(3), Dynamic(4), Dynamic("assets/gfx/wide_box.png"),
         Dynamic(std::static_pointer_cast<platform::Object>(mark)), Dynamic("Loop"), Dynamic(60), given}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->box->frameWidth, 20) << "the box loads as a strip of square frames";
    EXPECT_EQ(c->box->numFrames, 2);
    EXPECT_TRUE(c->mark == mark) << "a given sprite is the mark itself";
    EXPECT_DOUBLE_EQ(c->max_width, 20 + 2 + 60);
    EXPECT_EQ(c->get_text(), "Loop");
    ASSERT_EQ(c->params.size(), 2);
    // Entries given by the caller stay in front, and the "checked" entry is added after them.
    EXPECT_EQ(c->params.at(0).asString(), "row");
    EXPECT_EQ(c->params.at(1).get("name").asString(), "checked");

    auto drawn = platform::BitmapData::create(7, 7, true, 0xFF0000FF);
    // Null for the position and the box picks the defaults, so just the mark differs. The short
    // class name works as well as the full one.
    auto fromBitmap = std::dynamic_pointer_cast<VxUICheckBox>(platform::Factory::create(
        "VxUICheckBox", {Dynamic(), Dynamic(), Dynamic(), Dynamic(std::static_pointer_cast<platform::Object>(drawn))}));
    ASSERT_TRUE(fromBitmap);
    EXPECT_EQ(fromBitmap->box->frameWidth, 11) << "the default box";
    EXPECT_EQ(fromBitmap->mark->frameWidth, 7) << "a mark drawn from the given bitmap";
    EXPECT_EQ(fromBitmap->params.size(), 1);
}
