/*
 * Sets up a running game with three boxes beneath the debugger's tools panel and plays scripted
 * mouse and keyboard input on it. SetUp builds the state, the game, the boxes and the panel in an
 * order that matters, since later stages use what earlier ones made. The input helpers send events
 * to the stage and go through step(), which advances the clock, runs a frame and updates the
 * panel, so a test can check the tools' reaction straight after the call.
 */
#pragma once
#include <algorithm>
#include <memory>

#include "DebugStage.h"
#include "engine/assets/VxSystemButton.h"
#include "engine/core/DebugFrontEnds.h"
#include "engine/debug/VxDebugger.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/debug/interaction/tools/Eraser.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/sprite/VxSprite.h"

namespace debugTest {

using namespace vx::debug;
using vx::VxG;
using vx::VxSprite;

inline std::shared_ptr<VxSprite> box(double x, double y) {
    auto sprite = VxSprite::create(x, y);
    sprite->makeGraphic(30, 30, 0xFF3080E0);
    return sprite;
}

// A game screen with three boxes (one inside a nested group) under the debugger's tools panel.
class InteractionTest : public DebugStage {
protected:
    void SetUp() override {
        DebugStage::SetUp();
        state = std::make_shared<vx::VxState>();
        // The lambda captures this local by value, so the factory holds its own reference to the
        // state and not a pointer to the fixture.
        auto first = state;
        game = vx::VxGame::make(
            *stage, 0, 0, [first] { return first; }, 1, 60, 60, true);
        stage->addChild(game);
        step();
        // After the first switch, which empties the graphics cache.
        a = box(20, 20);
        b = box(60, 60);
        c = box(300, 300);
        inner = std::make_shared<vx::VxGroup>();
        inner->add(b);
        state->add(a);
        state->add(inner);
        state->add(c);
        debuggerRoot = std::make_shared<VxDebugger>();
        stage->addChild(debuggerRoot);
        panel = std::make_shared<Interaction>(debuggerRoot);
        debuggerRoot->addChild(panel);
        panel->setVisible(true);
        VxG::debugger->set_visible(true);
    }
    void step() {
        clock->advance(1000.0 / 60);
        frame();
        // The step inside SetUp runs before the panel exists, hence the null check.
        if (panel) panel->update();
    }
    // A scripted gesture: press, travel in two steps, release, with a frame after each.
    void gesture(double x0, double y0, double x1, double y1) {
        press(x0, y0);
        step();
        // For example, gesture(230, 47, 330, 67) passes (280, 57) on its way, so a tool sees a
        // drag in progress before the end point.
        move((x0 + x1) / 2, (y0 + y1) / 2);
        step();
        move(x1, y1);
        step();
        release(x1, y1);
        step();
    }
    // Delete pressed and released while Shift is held, then the two updates a release needs.
    void shiftDelete() {
        stage->sendKey(true, 16, 0);
        stage->sendKey(true, 46, 0);
        stage->sendKey(false, 46, 0);
        step();
        step();
        // Shift goes up only after both steps, so it is still held while the panel handles Delete.
        stage->sendKey(false, 16, 0);
    }
    void clickButton(Tool& tool) {
        // Converts a point just inside the button to stage coordinates, so the click lands
        // wherever the panel has placed the button.
        auto p = tool.button->localToGlobal({4, 4});
        press(p.x, p.y);
        release(p.x, p.y);
        step();
    }
    bool selected(const std::shared_ptr<VxSprite>& s) const {
        auto& m = *panel->selectedItems->members;
        return std::find(m.begin(), m.end(), s) != m.end();
    }

    std::shared_ptr<vx::VxState> state;
    std::shared_ptr<VxSprite> a, b, c;
    std::shared_ptr<vx::VxGroup> inner;
    std::shared_ptr<vx::VxGame> game;
    std::shared_ptr<VxDebugger> debuggerRoot;
    std::shared_ptr<Interaction> panel;
};

}  // namespace debugTest
