#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "ToolsFixture.h"
#include "engine/camera/VxCamera.h"
#include "engine/core/BaseScaleMode.h"
#include "engine/debug/DebuggerIcons.h"
#include "engine/spriteutil/VxSpriteUtil.h"
#include "platform/graphics/Graphics.h"

using namespace vx::debug;
using debugTest::InteractionTest;
using vx::VxG;
using vx::VxSprite;

namespace {

TEST_F(InteractionTest, PanelLaysOutItsToolButtons) {
    EXPECT_EQ(panel->windowWidth(), 60);
    EXPECT_EQ(panel->windowHeight(), 60);
    auto* pointer = panel->getTool<Pointer>();
    auto* mover = panel->getTool<Mover>();
    auto* transform = panel->getTool<Transform>();
    EXPECT_EQ(pointer->button->x(), 10);
    EXPECT_EQ(mover->button->x(), 35);
    EXPECT_EQ(transform->button->y(), 40);
    EXPECT_FALSE(panel->getTool<Eraser>()->button);
    EXPECT_EQ(panel->countToolsWithUIButton(), 3);
    pointer->updateConsoleSelection();
    EXPECT_FALSE(pointer->selectionHappening()) << "nothing selected by it";
}

TEST_F(InteractionTest, ButtonsChooseAndDropTools) {
    auto* pointer = panel->getTool<Pointer>();
    clickButton(*pointer);
    EXPECT_EQ(panel->activeTool, pointer);
    EXPECT_FALSE(pointer->button->toggled);
    EXPECT_FALSE(VxG::mouse->enabled);
    // A press on the panel is the debugger's own and starts no rubber band.
    EXPECT_FALSE(panel->pointerPressed);
    clickButton(*pointer);
    EXPECT_EQ(panel->activeTool, nullptr);
    EXPECT_TRUE(VxG::mouse->get_useSystemCursor());
    EXPECT_TRUE(VxG::mouse->enabled);
}

// The chosen tool's image stands in for the pointer, centred on it, in stage and game
// coordinates alike; over the debugger's own windows the system cursor comes back.
TEST_F(InteractionTest, TheChosenToolsCursorFollowsThePointerAndGivesWayOverTheDebugger) {
    auto* pointer = panel->getTool<Pointer>();
    ASSERT_TRUE(pointer->cursor);
    clickButton(*pointer);
    move(200, 150);
    step();
    const double ox = pointer->cursor->width() / VxG::scaleMode->scale->x() / 2;
    const double oy = pointer->cursor->height() / VxG::scaleMode->scale->y() / 2;
    ASSERT_GT(ox, 0);
    const auto& cursor = panel->customCursor();
    EXPECT_EQ(cursor->x(), 200 + ox);
    EXPECT_EQ(cursor->y(), 150 + oy);
    EXPECT_EQ(panel->vxPointer.x, VxG::mouse->x + ox);
    EXPECT_EQ(panel->vxPointer.y, VxG::mouse->y + oy);
    EXPECT_TRUE(cursor->visible());
    ASSERT_GT(cursor->children().size(), 1u);
    for (const auto& image : cursor->children())
        EXPECT_EQ(image->visible(), image->name() == "Pointer") << image->name();
    EXPECT_FALSE(VxG::mouse->get_visible());

    // Away from the debugger first, so that the move onto it is what gives the system cursor back.
    VxG::mouse->set_useSystemCursor(false);
    const auto header = panel->localToGlobal({20, 5});
    move(header.x, header.y);
    step();
    EXPECT_TRUE(VxG::mouse->get_useSystemCursor()) << "over the panel";

    clickButton(*pointer);
    EXPECT_EQ(panel->activeTool, nullptr);
    EXPECT_FALSE(cursor->visible());
}

// The engine mouse's look is saved when the debugger opens and put back when the debugger
// or the panel closes; closing the panel also drops the tool.
TEST_F(InteractionTest, TheMousesLookComesBackWhenTheDebuggerOrThePanelCloses) {
    for (bool closePanel : {true, false}) {
        SCOPED_TRACE(closePanel ? "panel closed" : "debugger closed");
        if (!panel->visible()) panel->toggleVisible();
        VxG::debugger->set_visible(true);
        VxG::mouse->set_visible(true);
        VxG::mouse->set_useSystemCursor(false);
        VxG::debugger->visibilityChanged.dispatch();
        auto* pointer = panel->getTool<Pointer>();
        if (panel->activeTool != pointer) clickButton(*pointer);
        move(200, 150);
        step();
        ASSERT_EQ(panel->activeTool, pointer);
        ASSERT_FALSE(VxG::mouse->get_visible());
        VxG::mouse->set_useSystemCursor(true);

        if (closePanel) {
            panel->toggleVisible();
        } else {
            VxG::debugger->set_visible(false);
            VxG::debugger->visibilityChanged.dispatch();
        }
        EXPECT_TRUE(VxG::mouse->get_visible());
        EXPECT_FALSE(VxG::mouse->get_useSystemCursor());
        EXPECT_FALSE(panel->customCursor()->visible());
        EXPECT_EQ(panel->activeTool, closePanel ? nullptr : pointer);
    }
}

TEST_F(InteractionTest, RubberBandSelectsSpritesInNestedGroupsAndAClickClears) {
    clickButton(*panel->getTool<Pointer>());
    gesture(110, 110, 5, 5);  // from lower right to upper left
    EXPECT_TRUE(selected(a));
    EXPECT_TRUE(selected(b));
    EXPECT_FALSE(selected(c));
    // Control + band over an already selected sprite takes it away.
    stage->sendKey(true, 17, 0);
    gesture(15, 15, 40, 40);
    stage->sendKey(false, 17, 0);
    EXPECT_FALSE(selected(a));
    EXPECT_TRUE(selected(b));
    // A click on empty space clears.
    gesture(500, 400, 500, 400);
    EXPECT_EQ(panel->selectedItems->members->size(), 0u);
    // A click without travel selects what strictly contains the point.
    gesture(310, 310, 310, 310);
    EXPECT_TRUE(selected(c));
}

TEST_F(InteractionTest, ControlAddsToTheSelectionAndSparesItFromAnEmptyClick) {
    clickButton(*panel->getTool<Pointer>());
    gesture(25, 25, 25, 25);
    ASSERT_TRUE(selected(a));
    stage->sendKey(true, 17, 0);
    gesture(290, 290, 340, 340);  // over c, not yet selected
    EXPECT_TRUE(selected(a) && selected(c)) << "added, the rest kept";
    gesture(500, 400, 500, 400);  // empty space
    EXPECT_TRUE(selected(a) && selected(c)) << "kept with Control";
    stage->sendKey(false, 17, 0);
    gesture(290, 290, 340, 340);
    EXPECT_FALSE(selected(a)) << "without Control a band replaces the selection";
    EXPECT_TRUE(selected(c));
}

TEST_F(InteractionTest, MoverDragsTheSelectionAndShiftKeepsIt) {
    clickButton(*panel->getTool<Pointer>());
    gesture(5, 5, 110, 110);
    clickButton(*panel->getTool<Mover>());
    gesture(30, 30, 50, 40);
    EXPECT_DOUBLE_EQ(a->x, 40);
    EXPECT_DOUBLE_EQ(a->y, 30);
    EXPECT_DOUBLE_EQ(b->x, 80);
    EXPECT_DOUBLE_EQ(b->y, 70);
    // With the pointer tool and Shift held, the drag moves and the selection stays.
    clickButton(*panel->getTool<Pointer>());
    stage->sendKey(true, 16, 0);
    gesture(50, 40, 40, 40);
    stage->sendKey(false, 16, 0);
    EXPECT_DOUBLE_EQ(a->x, 30);
    EXPECT_TRUE(selected(a));
    EXPECT_TRUE(selected(b));
    // Without Shift the pointer tool's drag is a rubber band: nothing moves.
    gesture(200, 200, 250, 260);
    EXPECT_DOUBLE_EQ(a->x, 30);
    EXPECT_DOUBLE_EQ(a->y, 30);
    // Only positioned objects move: a selected group is left alone, and so are its members.
    panel->selectedItems->clear();
    panel->selectedItems->add(inner);
    clickButton(*panel->getTool<Mover>());
    gesture(30, 30, 50, 40);
    EXPECT_DOUBLE_EQ(b->x, 70);
    EXPECT_DOUBLE_EQ(b->y, 70);
}

TEST_F(InteractionTest, TransformScalesAndRotatesByItsHandles) {
    clickButton(*panel->getTool<Pointer>());
    gesture(25, 25, 25, 25);
    ASSERT_TRUE(selected(a));
    auto* transform = panel->getTool<Transform>();
    clickButton(*transform);
    ASSERT_EQ(transform->target(), a);
    EXPECT_FALSE(panel->shouldDrawItemsSelection);
    step();
    const auto corner = transform->markers()[Transform::MARKER_SCALE_XY];
    EXPECT_DOUBLE_EQ(corner.x, 20 + 30 + 5);
    EXPECT_DOUBLE_EQ(corner.y, 20 + 30 + 5);
    // The tool's pointer is the middle of its cursor image, half the image from the mouse.
    const double off = transform->cursor->width() / 2.0;
    gesture(corner.x - off, corner.y - off, corner.x - off + 30, corner.y - off - 20);
    EXPECT_NEAR(a->scale->x(), 4, 1e-9);
    EXPECT_NEAR(a->scale->y(), -1, 1e-9);
    EXPECT_FALSE(transform->actionHappening());

    a->scale->set(1, 1);
    a->updateHitbox();
    step();
    const auto rotateHandle = transform->markers()[Transform::MARKER_ROTATE];
    // Dragging the top-left handle a quarter turn about the sprite's centre turns it 90 degrees.
    const double cx = a->x + a->get_width() / 2, cy = a->y + a->get_height() / 2;
    const double dx = rotateHandle.x - cx, dy = rotateHandle.y - cy;
    gesture(rotateHandle.x - off, rotateHandle.y - off, cx - dy - off, cy + dx - off);
    EXPECT_NEAR(a->angle, 90, 2);  // the pointer is read in whole pixels
    EXPECT_EQ(Transform::getCursorNameByMarker(7), "");

    // The target is held weakly: once the game lets it go, the tool has none.
    clickButton(*panel->getTool<Pointer>());
    gesture(500, 400, 500, 400);
    state->remove(a, true);
    a.reset();
    EXPECT_EQ(transform->target(), nullptr);
    step();
}

TEST_F(InteractionTest, TransformHandlesTurnAboutThePaddedRectanglesCentre) {
    panel->selectedItems->add(a);  // 30 x 30 at (20, 20): padded corners 15 and 55, centre 35
    auto* transform = panel->getTool<Transform>();
    clickButton(*transform);
    struct Case {
        double angle;
        std::array<std::pair<double, double>, 4> handles;
    };
    const Case cases[] = {
        {0, {{{15, 15}, {55, 15}, {55, 55}, {15, 55}}}},
        {90, {{{55, 15}, {55, 55}, {15, 55}, {15, 15}}}},
        {180, {{{55, 55}, {15, 55}, {15, 15}, {55, 15}}}},
    };
    for (const auto& c : cases) {
        a->set_angle(c.angle);
        step();
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(transform->markers()[i].x, c.handles[i].first, 0.1) << c.angle << " handle " << i;
            EXPECT_NEAR(transform->markers()[i].y, c.handles[i].second, 0.1) << c.angle << " handle " << i;
        }
    }
}

TEST_F(InteractionTest, TransformTakesTheFirstOnScreenMemberAsItsTarget) {
    auto* transform = panel->getTool<Transform>();
    std::shared_ptr<vx::VxBasic> offScreen = debugTest::box(5000, 5000), sprite = a;
    std::shared_ptr<vx::VxBasic> plain = std::make_shared<vx::VxObject>(40, 40, 10, 10);  // on screen, not a sprite
    struct Case {
        std::vector<std::shared_ptr<vx::VxBasic>> selection;
        std::shared_ptr<VxSprite> target;
        bool framesDrawn;
    };
    const Case cases[] = {
        {{}, nullptr, true},  // nothing selected: the frames stay on
        {{offScreen, sprite}, a, false},
        {{plain, sprite}, nullptr, false},  // the first on-screen member is not a sprite
    };
    for (const auto& c : cases) {
        clickButton(*panel->getTool<Pointer>());
        panel->selectedItems->clear();
        panel->shouldDrawItemsSelection = true;
        for (const auto& item : c.selection) panel->selectedItems->add(item);
        clickButton(*transform);
        EXPECT_EQ(transform->target(), c.target) << c.selection.size();
        EXPECT_EQ(panel->shouldDrawItemsSelection, c.framesDrawn) << c.selection.size();
    }
}

TEST_F(InteractionTest, DeleteKillsAndShiftDeleteRemovesFromEveryGroup) {
    clickButton(*panel->getTool<Pointer>());
    gesture(5, 5, 110, 110);
    panel->selectedItems->add(inner);  // a group in the selection is skipped
    stage->sendKey(true, 46, 0);
    stage->sendKey(false, 46, 0);
    step();
    step();
    EXPECT_FALSE(a->exists);
    EXPECT_FALSE(b->exists);
    EXPECT_TRUE(inner->exists);
    EXPECT_EQ(panel->selectedItems->members->size(), 0u);
    EXPECT_EQ(inner->members->size(), 1u);  // plain Delete only kills

    gesture(305, 305, 305, 305);
    shiftDelete();
    EXPECT_FALSE(c->exists);
    EXPECT_EQ(state->members->size(), 2u);  // c spliced out of the screen

    // Chosen as a tool, the eraser deletes at once and leaves no tool chosen.
    auto d = debugTest::box(400, 20);
    state->add(d);
    clickButton(*panel->getTool<Pointer>());
    panel->selectedItems->add(d);
    panel->getTool<Eraser>()->activate();
    EXPECT_FALSE(d->exists);
    EXPECT_EQ(state->members->size(), 3u) << "without Shift it stays in the screen";
    EXPECT_EQ(panel->selectedItems->members->size(), 0u);
    EXPECT_EQ(panel->activeTool, nullptr);
}

TEST_F(InteractionTest, ShiftDeleteLeavesTypedGroupsOfAnyKind) {
    auto objects = std::make_shared<vx::VxTypedGroup<vx::VxObject>>();
    auto sprites = std::make_shared<vx::VxTypedGroup<VxSprite>>();
    auto d = debugTest::box(400, 20);
    objects->add(d);
    sprites->add(d);
    state->add(objects);
    state->add(sprites);
    panel->selectedItems->add(d);
    shiftDelete();
    EXPECT_FALSE(d->exists);
    EXPECT_EQ(objects->members->size(), 0u) << "a group of objects lets it go";
    EXPECT_EQ(sprites->members->size(), 0u);
}

TEST_F(InteractionTest, APanelBuiltBeforeItsRootJoinsTheStageHearsTheGame) {
    auto laterRoot = std::make_shared<VxDebugger>();
    auto later = std::make_shared<Interaction>(laterRoot);
    laterRoot->addChild(later);
    later->setVisible(true);
    stage->addChild(laterRoot);
    stage->sendKey(true, 16, 0);
    EXPECT_TRUE(later->keyPressed(16));
    move(123, 45);
    EXPECT_EQ(later->vxPointer.x, 123);
    press(200, 200);
    EXPECT_TRUE(later->pointerPressed);
    release(200, 200);
    later->destroy();
}

TEST_F(InteractionTest, SelectionFramesAreDrawnOnlyWhenBlitting) {
    panel->selectedItems->add(a);
    panel->selectedItems->add(c);
    auto offScreen = debugTest::box(5000, 20);
    panel->selectedItems->add(offScreen);
    EXPECT_EQ(Interaction::getDebugGraphics(), nullptr) << "tiles here";
    VxG::camera->scroll = {10, 5};
    VxG::renderBlit = true;
    panel->postDraw();
    VxG::renderBlit = false;
    std::vector<platform::gfx::DrawRect> frames;
    for (const auto& command : vx::VxSpriteUtil::flashGfx().commands())
        if (auto* rect = std::get_if<platform::gfx::DrawRect>(&command)) frames.push_back(*rect);
    ASSERT_EQ(frames.size(), 2u) << "one frame per selected object on screen";
    EXPECT_EQ(frames[0].x, 10);
    EXPECT_EQ(frames[0].y, 15);
    EXPECT_EQ(frames[0].width, 30);
    EXPECT_EQ(frames[1].x, 290);
    panel->shouldDrawItemsSelection = false;
    vx::VxSpriteUtil::flashGfx().clear();
    VxG::renderBlit = true;
    panel->postDraw();
    VxG::renderBlit = false;
    EXPECT_TRUE(vx::VxSpriteUtil::flashGfx().commands().empty()) << "the transform tool turns them off";
}

TEST_F(InteractionTest, ToolsDrawTheirOverlaysOnlyWhenBlitting) {
    auto& canvas = vx::VxSpriteUtil::flashGfx();
    auto drawn = [&](Tool& tool) {
        canvas.clear();
        tool.draw();
        VxG::renderBlit = true;
        tool.draw();
        VxG::renderBlit = false;
        return canvas.commands();
    };
    // The pointer's rubber band while it is being drawn.
    auto* pointer = panel->getTool<Pointer>();
    clickButton(*pointer);
    VxG::camera->scroll = {10, 5};
    press(20, 20);
    step();
    move(60, 50);
    step();
    auto band = drawn(*pointer);
    ASSERT_EQ(band.size(), 2u);
    EXPECT_EQ(std::get<platform::gfx::LineStyle>(band[0]).color, 0xBB0000u);
    const auto& rect = std::get<platform::gfx::DrawRect>(band[1]);
    EXPECT_EQ(rect.width, 40);
    EXPECT_EQ(rect.height, 30);
    EXPECT_EQ(rect.x, pointer->selectionArea().x - 10);
    release(60, 50);
    step();
    EXPECT_TRUE(drawn(*pointer).empty()) << "no band after the release";

    // The transform tool's outline through the four handles and the handles themselves.
    VxG::camera->scroll = {0, 0};
    panel->selectedItems->clear();
    panel->selectedItems->add(a);
    auto* transform = panel->getTool<Transform>();
    clickButton(*transform);
    step();
    const auto& m = transform->markers();
    auto shapes = drawn(*transform);
    ASSERT_EQ(shapes.size(), 14u);
    const auto& outline = std::get<platform::gfx::LineStyle>(shapes[0]);
    EXPECT_EQ(outline.color & 0xFFFFFFu, 0xFF00FFu);
    EXPECT_EQ(outline.caps, platform::CapsStyle::SQUARE);
    EXPECT_EQ(std::get<platform::gfx::MoveTo>(shapes[1]).x, m[0].x);
    EXPECT_EQ(std::get<platform::gfx::LineTo>(shapes[5]).x, m[3].x);
    EXPECT_EQ(std::get<platform::gfx::LineTo>(shapes[6]).y, m[0].y) << "closed at the first handle";
    EXPECT_EQ(std::get<platform::gfx::BeginFill>(shapes[8]).color, 0xFF00FFu);
    const auto& rotate = std::get<platform::gfx::DrawCircle>(shapes[9]);
    EXPECT_EQ(rotate.x, m[0].x);
    EXPECT_DOUBLE_EQ(rotate.radius, 2.7);
    const auto& scaleX = std::get<platform::gfx::DrawRect>(shapes[10]);
    EXPECT_DOUBLE_EQ(scaleX.x, m[1].x - 1.5);
    EXPECT_DOUBLE_EQ(scaleX.width, 3);
    EXPECT_TRUE(std::holds_alternative<platform::gfx::EndFill>(shapes[13]));
}

TEST_F(InteractionTest, NothingRunsWhileTheDebuggerIsHidden) {
    VxG::debugger->set_visible(false);
    EXPECT_FALSE(panel->isActive());
    panel->setActiveTool(panel->getTool<Pointer>());
    gesture(5, 5, 110, 110);
    EXPECT_EQ(panel->selectedItems->members->size(), 0u);
}

TEST_F(InteractionTest, ListenersEndWithThePanel) {
    panel->destroy();
    debuggerRoot->removeChild(panel.get());
    std::weak_ptr<Interaction> gone = panel;
    panel.reset();
    EXPECT_TRUE(gone.expired());
    // Input after the panel is gone reaches no listener of it (the sanitizer build checks).
    stage->sendKey(true, 46, 0);
    gesture(5, 5, 110, 110);
}

TEST_F(InteractionTest, ADestroyedPanelAndItsLeftoverButtonsStaySafeToTouch) {
    const auto where = panel->getTool<Pointer>()->button->localToGlobal({4, 4});
    panel->destroy();  // the panel stays on the stage, its buttons with it
    press(where.x, where.y);
    release(where.x, where.y);
    step();
    EXPECT_EQ(panel->activeTool, nullptr);
    move(50, 50);
    panel->setActiveTool(nullptr);
    panel->toggleVisible();
    panel->registerCustomCursor("late", std::make_shared<GraphicCursorCross>());
    panel->destroy();
}

TEST_F(InteractionTest, AKeyReleaseIsJustPressedOnTheSecondUpdate) {
    stage->sendKey(true, 65, 0);
    stage->sendKey(false, 65, 0);
    EXPECT_FALSE(panel->keyPressed(65));
    EXPECT_FALSE(panel->keyJustPressed(65));
    panel->update();
    EXPECT_TRUE(panel->keyJustPressed(65));
    panel->update();
    EXPECT_FALSE(panel->keyJustPressed(65));
    EXPECT_FALSE(panel->keyJustPressed(66));  // never released
}

}  // namespace
