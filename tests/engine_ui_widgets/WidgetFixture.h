/*
 * Puts a small running game under each widget test. SetUp clears global engine state, fills a
 * temporary asset folder with skin images, starts the game with a RecordingScreen as its first
 * state, runs one frame and empties the logs. A test then makes widgets and drives them with the
 * step and mouse helpers, and reads from the screen what the widgets reported. Time comes from a
 * manual clock that stands still unless it is advanced. TearDown resets the global state again, so
 * that nothing carries over into the next test.
 */
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/ui/state/VxUIState.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/bitmap/Png.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"
#include "tests/support/TempFolder.h"

// A UI screen that logs every widget event as "name:data" with its sender and params.
class RecordingScreen : public vx::VxUIState {
public:
    // Null data logs the bare name without a colon. The senders are kept as owning pointers, so
    // they stay alive until that vector is cleared, while lastParams is overwritten by each event,
    // also with null.
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                  const platform::Dynamic& data, const platform::Dynamic& params) override {
        log.push_back(data.isNull() ? name : name + ":" + data.asString());
        senders.push_back(sender);
        lastParams = params;
    }
    // Puts the events in one string with spaces between, so a test can compare their whole order
    // at once.
    std::string joined() const {
        std::string out;
        for (const auto& e : log) out += (out.empty() ? "" : " ") + e;
        return out;
    }
    std::vector<std::string> log;
    std::vector<std::shared_ptr<platform::Object>> senders;
    platform::Dynamic lastParams;
};

// A running game on a 640 x 360 stage with a manual clock, and an asset folder holding
// small stand-ins of the UI skins: 17 x 51 button and arrow strips, an 18 x 54 thin button,
// a 16 x 16 box, a drop-down mark, invisible and highlight cells, tab faces, (three 17 x 17 frames of grey
// 192, 211, 161), a 17 x 102 toggle strip, a 16 x 16 chrome, check box and radio images.
class WidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Engine state is global, so leftovers from an earlier test are cleared before anything
        // new is made.
        vx::VxG::resetForTests();
        vx::VxUI9SliceSprite::resetCachesForTests();
        // Installed before the game exists, so that the game runs on this clock from its start.
        platform::setClock(clock);
        platform::Assets::reset();
        writePng("vx/vx-ui/img/button.png", *strip(3));
        writePng("vx/vx-ui/img/button_toggle.png", *strip(6));
        auto chrome = platform::BitmapData::create(16, 16, true, 0xFF0000FF);
        chrome->fillRect({4, 4, 8, 8}, 0xFF00FF00);
        writePng("vx/vx-ui/img/chrome.png", *chrome);
        writePng("vx/vx-ui/img/check_box.png", *platform::BitmapData::create(11, 11, true, 0xFFFFFFFF));
        writePng("vx/vx-ui/img/check_mark.png", *platform::BitmapData::create(11, 11, true, 0xFF000000));
        writePng("vx/vx-ui/img/radio.png", *platform::BitmapData::create(11, 11, true, 0xFFFFFFFF));
        writePng("vx/vx-ui/img/radio_dot.png", *platform::BitmapData::create(11, 11, true, 0xFF000000));
        auto thin = platform::BitmapData::create(18, 54, true, 0xFF404040);
        // Each frame is 0x10 darker per channel than the one before: E0, D0, C0. No channel
        // borrows from its neighbour, so the alpha stays FF.
        for (int i = 0; i < 3; ++i)
            thin->fillRect(platform::Rectangle{2, 18.0 * i + 2, 14, 14}, 0xFFE0E0E0 - 0x101010u * i);
        writePng("vx/vx-ui/img/button_thin.png", *thin);
        writePng("vx/vx-ui/img/plus_mark.png", *platform::BitmapData::create(7, 7, true, 0xFF008000));
        writePng("vx/vx-ui/img/minus_mark.png", *platform::BitmapData::create(7, 3, true, 0xFF800000));
        auto box = platform::BitmapData::create(16, 16, true, 0xFF000000);
        box->fillRect({1, 1, 14, 14}, 0xFFFFFFFF);
        writePng("vx/vx-ui/img/box.png", *box);
        writePng("vx/vx-ui/img/dropdown_mark.png", *platform::BitmapData::create(7, 4, true, 0xFF000000));
        writePng("vx/vx-ui/img/invis.png", *platform::BitmapData::create(4, 4, true, 0));
        writePng("vx/vx-ui/img/hilight.png", *platform::BitmapData::create(4, 4, true, 0xFF3060C0));
        auto tab = platform::BitmapData::create(17, 17, true, 0xFF606060);
        tab->fillRect({6, 6, 5, 5}, 0xFF3070D0);
        writePng("vx/vx-ui/img/tab.png", *tab);
        writePng("vx/vx-ui/img/tab_back.png", *platform::BitmapData::create(17, 17, true, 0xFF404040));
        writePng("vx/vx-ui/img/chrome_flat.png", *chrome);
        for (const char* side : {"left", "right", "up", "down"})
            writePng(std::string("vx/vx-ui/img/button_arrow_") + side + ".png", *strip(3));
        // Set before the game is made, so that assets loaded in its first frame are already looked
        // up in this folder.
        platform::Assets::setBaseFolder(root_.path());
        // A local copy lets the factory lambda share ownership of the screen without capturing the
        // fixture.
        auto first = screen;
        game = vx::VxGame::make(
            *stage, 0, 0, [first] { return first; }, 1, 60, 60, true);
        stage->addChild(game);
        // One frame of 1/60 second lets the game start up before the test body runs.
        clock->advance(1000.0 / 60);
        platform::Stage::broadcast(platform::Event::ENTER_FRAME);
        // Drops whatever was reported during start-up, so a test sees its own events alone.
        screen->log.clear();
        screen->senders.clear();
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::VxUI9SliceSprite::resetCachesForTests();
        vx::BitmapCache::instance().reset();
        platform::Assets::reset();
        // The clock is global too; left in place, the manual one would stand still for tests
        // outside this fixture.
        platform::setClock(std::make_shared<platform::SystemClock>());
    }

    // A 17-pixel-wide strip of n frames of 17 x 17 with a dark 6-pixel border ring.
    static std::shared_ptr<platform::BitmapData> strip(int n) {
        // One face per frame, so n must not be above 6. The first three are greys; a strip of six
        // adds three bluish ones, which makes the second half easy to tell apart.
        const uint32_t faces[6] = {0xFFC0C0C0, 0xFFD3D3D3, 0xFFA1A1A1, 0xFF8080C0, 0xFF9090D0, 0xFF7070A0};
        auto image = platform::BitmapData::create(17, 17 * n, true, 0);
        for (int i = 0; i < n; ++i) {
            image->fillRect(platform::Rectangle{0, 17.0 * i, 17, 17}, 0xFF202020);
            // A border of 6 on both sides of 17 leaves a 5 x 5 face.
            image->fillRect(platform::Rectangle{6, 17.0 * i + 6, 5, 5}, faces[i]);
        }
        return image;
    }

    // The id is the path below the asset folder. Its parent folders are made first, because
    // std::ofstream does not create them, and binary mode keeps the PNG bytes unchanged on every
    // platform.
    void writePng(const std::string& id, const platform::BitmapData& bitmap) {
        auto path = root_.path() / id;
        std::filesystem::create_directories(path.parent_path());
        auto png = platform::encodePng(bitmap);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    }

    // One engine step as the loop runs it: inputs first, then the widget.
    template <class W>
    void step(W& widget) {
        // The input state must be brought up to date first, or the widget would see the mouse as
        // it was one step earlier. The manual clock is not moved here.
        vx::VxG::inputs->update();
        widget.update(1.0 / 60);
    }
    void moveTo(double x, double y) { stage->sendMouseMove(x, y); }
    // The button event is sent at the present pointer position, so call moveTo() beforehand.
    void mouse(bool down) {
        stage->sendMouseButton(platform::MouseButton::LEFT, down, stage->pointerX(), stage->pointerY());
    }
    // Moves to (x, y), presses and releases there, one step each.
    template <class W>
    void click(W& widget, double x, double y) {
        // The steps in between matter: without them the press and the release would fall into the
        // same input update, and the widget would not see the button held down.
        moveTo(x, y);
        step(widget);
        mouse(true);
        step(widget);
        mouse(false);
        step(widget);
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(640, 360);
    std::shared_ptr<RecordingScreen> screen = std::make_shared<RecordingScreen>();
    std::shared_ptr<vx::VxGame> game;
    vx::test::TempFolder root_{"vexo-widgets"};
};
