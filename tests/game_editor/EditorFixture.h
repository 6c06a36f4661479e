#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "platform/store/SharedObject.h"
#include "platform/store/StorageRoot.h"
#include "sourceQRV/editor/ChartSaveDialog.h"
#include "sourceQRV/editor/ChartingState.h"
#include "tests/game_play/PlayFixture.h"

namespace game::test {

// The chart editor in a real game loop over the generated pack, with its save store
// in a scratch folder and scripted save answers.
class EditorTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        platform::setStorageRoot(scratch.root / "save");
        platform::SharedObject::forgetAll();
        ChartSaveDialog::setScriptedAnswer(std::nullopt);
    }
    void TearDown() override {
        ChartSaveDialog::setScriptedAnswer(std::nullopt);
        platform::SharedObject::forgetAll();
        platform::setStorageRoot({});
        PlayTest::TearDown();
    }

    // Opens the editor on `chart` (none: the song screen has no chart) and lets the camera settle.
    void open(std::optional<ChartSong> chart = std::nullopt) {
        PlayState::SONG = chart ? std::make_shared<ChartSong>(*chart) : nullptr;
        editor = std::make_shared<ChartingState>();
        driver.start(stage, editor);
        PlayerSettings::init();
        ASSERT_TRUE(runUntil([&] { return current() == "ChartingState"; }, 10));
        frames(60);
    }
    // The chart of a song of the pack at normal difficulty.
    static ChartSong packChart(const std::string& song) { return Song::loadFromJson(song, song); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) frame();
    }
    void press(int32_t key) {
        keyDown(key);
        frame();
        keyUp(key);
        frame();
    }
    // Presses `key` while `modifier` is held.
    void pressWith(int32_t modifier, int32_t key) {
        keyDown(modifier);
        press(key);
        keyUp(modifier);
        frame();
    }
    // The mouse to a point of the world (the grid scrolls with the camera).
    void pointWorld(double x, double y) {
        const auto& scroll = vx::VxG::camera->scroll;
        stage.sendMouseMove(x - scroll.x, y - scroll.y);
        frame();
    }
    // A left click at a point of the world: pointed first, as a player would.
    void clickWorld(double x, double y) {
        pointWorld(x, y);
        clickHere();
    }
    // A left click at a point of the screen (the side panel stays put).
    void clickScreen(double x, double y) {
        stage.sendMouseMove(x, y);
        frame();
        clickHere();
    }
    void clickHere() {
        stage.sendMouseButton(platform::MouseButton::LEFT, true, stage.pointerX(), stage.pointerY());
        frame();
        stage.sendMouseButton(platform::MouseButton::LEFT, false, stage.pointerX(), stage.pointerY());
        frame();
    }
    // A click on a sprite of the side panel, a few pixels inside its corner.
    void clickWidget(const vx::VxSprite& widget) { clickScreen(widget.x + 4, widget.y + 4); }
    // The centre of a grid cell of the current section, in world pixels.
    static double cellX(int lane) { return lane * 40 + 20; }
    static double cellY(int row) { return row * 40 + 20; }

    platform::Dynamic sectionNotes(int section) const {
        return editor->_song->notes().at(std::size_t(section)).get("sectionNotes");
    }
    platform::Dynamic section(int i) const { return editor->_song->notes().at(std::size_t(i)); }
    double musicTime() const { return vx::VxG::sound->music ? vx::VxG::sound->music->get_time() : 0; }
    bool musicPlaying() const { return vx::VxG::sound->music && vx::VxG::sound->music->get_playing(); }
    bool traced(const std::string& line) const { return std::find(traces.begin(), traces.end(), line) != traces.end(); }

    std::shared_ptr<ChartingState> editor;
};

// A note record as a comparable triple.
struct NoteRow {
    double time;
    int lane;
    double sustain;
    bool operator==(const NoteRow&) const = default;
};

inline std::vector<NoteRow> rows(const platform::Dynamic& notes) {
    std::vector<NoteRow> out;
    for (std::size_t i = 0; i < notes.size(); ++i)
        out.push_back({notes.at(i).at(0).asFloat(), notes.at(i).at(1).asInt(), notes.at(i).at(2).asFloat()});
    return out;
}

inline void PrintTo(const NoteRow& r, std::ostream* os) {
    *os << "[" << r.time << "," << r.lane << "," << r.sustain << "]";
}

}  // namespace game::test
