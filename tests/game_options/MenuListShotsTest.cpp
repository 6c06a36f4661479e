// The menus' lists against the window: free play's rows with their icons and its score box,
// the replay list's rows and texts, whichever row is selected; and the title's intro lines
// clear of the partner logo. Screenshots go into the build folder (bin/menu-shots).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/addons/TransitionData.h"
#include "engine/addons/VxTransitionableState.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "platform/files/Files.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/menus/FreeplayState.h"
#include "sourceQRV/menus/LoadReplayState.h"
#include "sourceQRV/menus/MainMenuState.h"
#include "sourceQRV/menus/TitleState.h"
#include "sourceQRV/replay/Replay.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/game_options/OptionsShotFixture.h"

namespace game::test {
namespace {

// The ink of a row's letters on the screen.
Box rowInk(Alphabet& row) {
    Box ink;
    for (const auto& letter : *row.group->members)
        if (letter && letter->visible) ink.include(figureBox(*letter));
    return ink;
}

bool showsInHeight(const Box& box) { return box.bottom > 0 && box.top < kH; }

class MenuListShots : public OptionsScreenshotTest {};

TEST_F(MenuListShots, FreeplayRowsIconsAndScoreBoxFit) {
    auto menu = start(std::make_shared<FreeplayState>());
    ASSERT_TRUE(menu);
    frames(30);
    // The score box: the sprite the score texts sit on.
    std::shared_ptr<vx::VxSprite> scoreBox;
    for (const auto& member : *menu->members) {
        auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member);
        if (sprite && !std::dynamic_pointer_cast<vx::VxText>(sprite) && sprite->y == 0 &&
            sprite->x == menu->scoreText->x - 6)
            scoreBox = sprite;
    }
    ASSERT_TRUE(scoreBox);
    const int songs = int(menu->grpSongs->members->size());
    for (int selected = 0; selected < songs; ++selected) {
        if (selected > 0) press(vx::VxKey::DOWN);
        frames(40);  // rows glide into place, the score counts up
        const Box box = frameBox(*scoreBox);
        for (const auto& text : {menu->scoreText, menu->diffText}) {
            const Box ink = figureBox(*text);
            EXPECT_TRUE(ink.left >= box.left + 2 && ink.right <= box.right - 2 && ink.top >= box.top + 2 &&
                        ink.bottom <= box.bottom - 2)
                << "\"" << text->text << "\" " << ink << " is not inside the score box " << box;
        }
        for (int i = 0; i < songs; ++i) {
            auto& row = *(*menu->grpSongs->members)[std::size_t(i)];
            Box whole = rowInk(row);
            if (!showsInHeight(whole)) continue;
            whole.include(figureBox(*menu->iconArray[std::size_t(i)]));
            EXPECT_TRUE(whole.left >= 0 && whole.right <= kW)
                << "row " << selected << " selected: \"" << row.text << "\" with its icon leaves the window at " << whole;
            EXPECT_FALSE(whole.meets(box))
                << "row " << selected << " selected: \"" << row.text << "\" " << whole << " runs under the score box " << box;
        }
        if (HasFailure()) {
            shoot("menu-shots/freeplay-fault.png");
            break;
        }
    }
    shoot("menu-shots/freeplay.png");
}

// Replays of the songs with the longest names; removed again at the end.
class ReplayListShots : public MenuListShots {
protected:
    void SetUp() override {
        MenuListShots::SetUp();
        if (IsSkipped()) return;
        std::filesystem::create_directories(Replay::folder());
        for (const auto& [song, difficulty] : kSongs) {
            auto record = platform::Dynamic::record();
            record.set("songName", song);
            record.set("songDiff", difficulty);
            record.set("songNotes", platform::Dynamic::array());
            record.set("replayGameVer", Replay::version);
            record.set("timestamp", "2026-12-19 07:36:00");
            files.push_back(Replay::folder() / Replay::fileName(song, 1700000000000.0 + double(files.size())));
            ASSERT_TRUE(platform::files::writeText(files.back(), platform::writeJson(record)));
        }
    }
    void TearDown() override {
        std::error_code ec;
        for (const auto& file : files) std::filesystem::remove(file, ec);
        MenuListShots::TearDown();
    }
    static constexpr std::pair<const char*, int> kSongs[] = {
        {"winter horrorland", 1}, {"miranda wrongs", 1}, {"philly nice", 2}, {"satin panties", 0}};
    std::vector<std::filesystem::path> files;
};

TEST_F(ReplayListShots, RowsAndTextsFitWhicheverIsSelected) {
    auto list = start(std::make_shared<LoadReplayState>());
    ASSERT_TRUE(list);
    const int rows = int(list->grpControls->members->size());
    ASSERT_GE(rows, int(std::size(kSongs)));
    for (int selected = 0; selected < rows; ++selected) {
        if (selected > 0) press(vx::VxKey::DOWN);
        frames(40);
        SCOPED_TRACE("row " + std::to_string(selected) + " selected");
        for (const auto& row : *list->grpControls->members) {
            const Box ink = rowInk(*row);
            if (showsInHeight(ink)) {
                EXPECT_TRUE(ink.left >= 0 && ink.right <= kW) << "\"" << row->text << "\" leaves the window at " << ink;
            }
        }
        for (const auto& text : {list->versionShit, list->poggerDetails}) {
            const Box ink = figureBox(*text);
            EXPECT_TRUE(ink.within(kW, kH, 0)) << "\"" << text->text << "\" leaves the window at " << ink;
        }
        shoot("menu-shots/replays-" + std::to_string(selected) + ".png");
    }
}

// With the watermarks off the intro names the partner and shows its logo under the lines.
TEST_F(MenuListShots, TitleIntroLinesClearThePartnerLogo) {
    TitleState::reset();  // the intro plays, not skipped
    auto title = start(std::make_shared<TitleState>());
    ASSERT_TRUE(title);
    ASSERT_TRUE(runUntil([&] { return title->ngSpr != nullptr; }, 300));
    GameRoot::current().watermarks = false;  // after the game's start, which sets it
    ASSERT_TRUE(vx::VxG::sound && vx::VxG::sound->music);
    for (const int beat : {5, 7}) {  // the partner's lines, then its name and logo
        vx::VxG::sound->music->set_time(beat * Conductor::crochet + 20);
        frame();
    }
    ASSERT_TRUE(runUntil([&] { return title->ngSpr && title->ngSpr->visible; }, 30));
    frame();
    shoot("menu-shots/title-partner.png");
    const Box logo = figureBox(*title->ngSpr);
    EXPECT_TRUE(logo.within(kW, kH, 0)) << "the logo leaves the window at " << logo;
    ASSERT_GT(title->textGroup->length, 0);
    for (const auto& member : *title->textGroup->members)
        if (auto row = std::dynamic_pointer_cast<Alphabet>(member)) {
            const Box ink = rowInk(*row);
            EXPECT_FALSE(ink.meets(logo)) << "the logo " << logo << " covers \"" << row->text << "\" " << ink;
        }
}

// Rows that are wholly pure black with neither neighbour so: a one-pixel line.
std::vector<int> blackLines(const platform::BitmapData& shot) {
    const auto black = [&](int y) {
        int n = 0;
        for (int x = 0; x < kW; ++x) n += (shot.getPixel32(x, y) & 0xFFFFFF) == 0;
        return n;
    };
    std::vector<int> lines;
    for (int y = 1; y + 1 < kH; ++y)
        if (black(y) == kW && black(y - 1) < kW / 2 && black(y + 1) < kW / 2) lines.push_back(y);
    return lines;
}

// The menus' fades (as the title sets them) from the main menu out and into the options:
// the band's soft edge slides over the screens without a hard line.
TEST_F(MenuListShots, TheFadeFromTheMainMenuToTheOptionsDrawsNoLine) {
    using vx::VxTransitionableState;
    const auto region = [] { return std::make_shared<vx::VxRect>(-200, -200, kW * 1.4, kH * 1.4); };
    VxTransitionableState::defaultTransIn = std::make_shared<vx::TransitionData>(
        "fade", 0xFF000000, 1, std::make_shared<vx::VxPoint>(0, -1), nullptr, region());
    VxTransitionableState::defaultTransOut = std::make_shared<vx::TransitionData>(
        "fade", 0xFF000000, 0.7, std::make_shared<vx::VxPoint>(0, 1), nullptr, region());
    struct Reset {
        ~Reset() { VxTransitionableState::defaultTransIn = VxTransitionableState::defaultTransOut = nullptr; }
    } reset;
    ASSERT_TRUE(start(std::make_shared<MainMenuState>()));
    frames(90);  // the fade in is over
    vx::VxG::switchState(std::make_shared<OptionsMenu>());
    for (int f = 0; f < 120; f += 2) {
        frames(2);
        auto shot = shoot("menu-shots/fade-to-options.png");
        ASSERT_TRUE(shot);
        const auto lines = blackLines(*shot);
        EXPECT_TRUE(lines.empty()) << "frame " << f << ": a black line at y " << lines.front();
        if (!lines.empty()) {
            shoot("menu-shots/fade-to-options-line.png");
            break;
        }
    }
}

}  // namespace
}  // namespace game::test
