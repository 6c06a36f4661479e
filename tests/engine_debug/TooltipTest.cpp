/*
 * Checks how the debugger's tooltip boxes are sized, placed, shown and removed, then the helper
 * that makes its text fields and the names of its layout constants. The tooltip tests share a
 * container, which must be handed to Tooltip::init before Tooltip::add is used, and an owner
 * sprite near the right edge of the stage. Pointer moves sent to the stage do the hovering, so
 * showing and hiding run through the real mouse events.
 */
#include <gtest/gtest.h>

#include "DebugStage.h"
#include "engine/assets/VxAssets.h"
#include "engine/debug/DebuggerUtil.h"
#include "engine/debug/VxDebuggerLayout.h"
#include "engine/debug/TooltipOverlay.h"
#include "platform/runtime/IntMath.h"

using vx::debug::Tooltip;
using vx::debug::TooltipOverlay;

namespace {

class TooltipTest : public debugTest::DebugStage {
protected:
    void SetUp() override {
        DebugStage::SetUp();
        container = std::make_shared<platform::Sprite>();
        stage->addChild(container);
        Tooltip::init(container);
        owner = std::make_shared<platform::Sprite>();
        // The filled rectangle gives the pointer something to hit: x from 600 to 640 and y from
        // 200 to 220.
        owner->graphics().beginFill(0xFF0000);
        owner->graphics().drawRect(0, 0, 40, 20);
        owner->setX(600);
        owner->setY(200);
        stage->addChild(owner);
    }
    std::shared_ptr<platform::Sprite> container, owner;
};

TEST_F(TooltipTest, FitsTheTextOrTakesAFixedSize) {
    auto box = std::make_shared<TooltipOverlay>(nullptr, "Pointer");
    const auto& text = *box->textField();
    // The box is the measured text plus 8 in each direction, cut to a whole number.
    EXPECT_EQ(box->boxWidth(), platform::toInt32(text.textWidth() + 8));
    EXPECT_EQ(box->boxHeight(), platform::toInt32(text.textHeight() + 8));
    box->resize(100, 0);
    EXPECT_EQ(box->boxWidth(), 108);
    // The sign and the fraction are dropped, so -50.7 becomes 50, and the same 8 is added on top:
    // 50 + 8 = 58 wide and 20 + 8 = 28 high.
    box->resize(-50.7, 20);
    EXPECT_DOUBLE_EQ(box->maxSize.x, 50);
    EXPECT_DOUBLE_EQ(box->maxSize.y, 20);
    EXPECT_EQ(box->boxWidth(), 58);
    EXPECT_EQ(box->boxHeight(), 28);
}

TEST_F(TooltipTest, ShowsOnHoverInsideTheStageAndHidesOnLeave) {
    auto box = Tooltip::add(owner, "Mover (Shift)");
    EXPECT_FALSE(box->visible());
    move(620, 210);  // over the owner near the right edge
    ASSERT_TRUE(box->visible());
    // The right edge sits exactly on the stage's edge at 640, because the box is pushed left to
    // fit. Its top is the owner's bottom, 200 + 20 = 220.
    EXPECT_DOUBLE_EQ(box->x() + box->width(), 640);
    EXPECT_DOUBLE_EQ(box->y(), 220);
    move(625, 212);  // a second hover does not move it
    EXPECT_DOUBLE_EQ(box->y(), 220);
    move(10, 10);
    EXPECT_FALSE(box->visible());
    // Negative positions are clamped to the stage's top left corner.
    box->reposition(-30, -5);
    EXPECT_DOUBLE_EQ(box->x(), 0);
    EXPECT_DOUBLE_EQ(box->y(), 0);
}

TEST_F(TooltipTest, ShowingABoxPutsItOnTopAndOnlyAnOwnerShowsItByItself) {
    auto ownerless = Tooltip::add(nullptr, "readout");
    auto hovered = Tooltip::add(owner, "Pointer");
    move(610, 205);
    EXPECT_FALSE(ownerless->visible()) << "no owner: the pointer never shows it";
    ASSERT_TRUE(hovered->visible());
    // The container holds two boxes, so index 1 is the top one.
    EXPECT_EQ(container->getChildIndex(hovered.get()), 1);
    // Showing a box raises it: this one was added first, at index 0, and now moves above the
    // hovered one.
    ownerless->setVisible(true);
    EXPECT_TRUE(ownerless->visible());
    EXPECT_EQ(container->getChildIndex(ownerless.get()), 1) << "above its siblings";
    ownerless->toggleVisible();
    EXPECT_FALSE(ownerless->visible());
}

TEST_F(TooltipTest, ADestroyedBoxStaysSafeToTouch) {
    auto box = Tooltip::add(owner, "Eraser");
    // After destroy() the later calls, a second destroy() included, must be harmless, and none of
    // them may bring the owner back.
    box->destroy();
    box->setText("Eraser (Delete)");
    box->resize(40, 10);
    box->setVisible(true);
    box->destroy();
    EXPECT_FALSE(box->owner());
}

TEST_F(TooltipTest, RemoveTakesTheFirstBoxOfTheOwner) {
    auto first = Tooltip::add(owner, "one");
    auto second = Tooltip::add(owner, "two");
    // Each call removes one box, the oldest first. The third call finds none left for this owner
    // and returns false.
    EXPECT_TRUE(Tooltip::remove(owner));
    EXPECT_FALSE(first->owner());
    EXPECT_EQ(second->owner(), owner);
    EXPECT_TRUE(Tooltip::remove(owner));
    EXPECT_FALSE(Tooltip::remove(owner));
}

TEST_F(TooltipTest, ABoxOutlivesItsOwnerSafely) {
    auto box = Tooltip::add(owner, "gone");
    stage->removeChild(owner.get());
    // Once off the stage, the owner dies with this reference. The box must therefore hold it
    // weakly, and the pointer move below must cope with a box whose owner is gone.
    owner.reset();
    EXPECT_FALSE(box->owner());
    move(100, 100);
}

TEST(DebuggerUtil, TextFieldTakesTheColoursAlpha) {
    auto clear = vx::debug::DebuggerUtil::createTextField(0, 0, 0x00FFFFFF);
    // The top byte of the colour becomes the field's alpha, 0x80 giving 128 / 255 or about 0.5,
    // while the text format keeps only the lower three bytes.
    EXPECT_DOUBLE_EQ(clear->alpha(), 0);
    auto red = vx::debug::DebuggerUtil::createTextField(3, 4, 0x80FF0000, 14);
    EXPECT_NEAR(red->alpha(), 128 / 255.0, 1e-3);
    EXPECT_EQ(red->defaultTextFormat().color, 0xFF0000u);
    EXPECT_EQ(red->defaultTextFormat().size, 14);
    EXPECT_EQ(red->x(), 3);
    EXPECT_FALSE(red->selectable());
}

TEST(DebuggerUtil, FieldsTakeTheDebuggerFontOfTheirMaking) {
    auto before = vx::debug::DebuggerUtil::createTextField();
    const std::string standard = vx::VxAssets::FONT_DEBUGGER;
    vx::VxAssets::FONT_DEBUGGER = "VCR OSD Mono";
    auto after = vx::debug::DebuggerUtil::createTextField();
    // The font name is a static shared by the whole run, so it is put back before the checks.
    vx::VxAssets::FONT_DEBUGGER = standard;
    EXPECT_EQ(after->defaultTextFormat().font, "VCR OSD Mono");
    EXPECT_EQ(before->defaultTextFormat().font, "Monsterrat");
    auto bitmap = std::make_shared<platform::BitmapData>(3, 2);
    // The bitmap comes back as the same object, not as a copy.
    EXPECT_EQ(vx::debug::DebuggerUtil::fixSize(bitmap), bitmap);
}

TEST(DebuggerLayout, ConstantsByName) {
    using vx::debug::VxDebuggerLayout;
    EXPECT_EQ(vx::enumFromName<VxDebuggerLayout>("TOP"), VxDebuggerLayout::TOP);
    EXPECT_EQ(vx::enumIndex(vx::enumFromName<VxDebuggerLayout>("RIGHT")), 5);
    EXPECT_EQ(vx::enumToString(VxDebuggerLayout::MICRO), "VxDebuggerLayout.MICRO");
    // The lookup is case-sensitive, and an unknown name throws instead of yielding a default.
    EXPECT_THROW(vx::enumFromName<VxDebuggerLayout>("top"), std::invalid_argument);
}

}  // namespace
