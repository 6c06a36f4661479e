/*
 * Makes option entries one at a time and drives them directly with press, left and right instead
 * of through the menu's rows. Results are read from the entry's own texts, from the stored
 * settings in GameSave, and from what the change acts on, such as the current GameRoot, the
 * Conductor or PlayState. State that a label depends on is put in place before the entry is made.
 * The last two tests start the options menu first, because their entries act on a running game.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "platform/runtime/Factory.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/options/OptionCatagory.h"
#include "sourceQRV/options/ScreenOptions.h"
#include "sourceQRV/options/ToggleOptions.h"
#include "sourceQRV/options/ValueOptions.h"
#include "tests/game_options/OptionsFixture.h"

namespace game::test {
namespace {

using platform::Dynamic;

// A game root whose display reports a chosen refresh rate.
class RootWithDisplay : public GameRoot {
public:
    explicit RootWithDisplay(int hz) : hz_(hz) {}
    int displayRefreshRate() const override { return hz_; }

private:
    int hz_;
};

// One toggle and what it must show. The entry comes from a function, not a ready object, since its
// label is fixed at creation and the test has to clear the setting first.
struct ToggleCase {
    std::function<std::shared_ptr<Option>()> make;
    std::string key, onLabel, offLabel;
};

// Takes each toggle in the table through unset, on and off: the first press stores true and the
// second false, so an unset value counts as off.
TEST_F(OptionsTest, TogglesFlipTheirSettingAndShowIt) {
    PlayerSettings::init();
    const auto controls = PlayerSettings::player1->controls;
    const std::vector<ToggleCase> cases = {
        {[&] { return Option::create<DFJKOption>(controls); }, "dfjk", "DFJK", "WASD"},
        {[] { return Option::create<DownscrollOption>("d"); }, "downscroll", "Downscroll", "Upscroll"},
        {[] { return Option::create<GhostTapOption>("d"); }, "ghost", "Ghost Tapping", "No Ghost Tapping"},
        {[] { return Option::create<ResetButtonOption>("d"); }, "resetButton", "Reset Button on", "Reset Button off"},
        {[] { return Option::create<DistractionsAndEffectsOption>("d"); }, "distractions", "Distractions on", "Distractions off"},
        {[] { return Option::create<RainbowFPSOption>("d"); }, "fpsRain", "FPS Rainbow on", "FPS Rainbow off"},
        {[] { return Option::create<AccuracyOption>("d"); }, "accuracyDisplay", "Accuracy on", "Accuracy off"},
        {[] { return Option::create<NPSDisplayOption>("d"); }, "npsDisplay", "NPS Display on", "NPS Display off"},
        {[] { return Option::create<SongPositionOption>("d"); }, "songPosition", "Song Position on", "Song Position off"},
        {[] { return Option::create<CpuStrums>("d"); }, "cpuStrums", "Light CPU Strums", "CPU Strums stay static"},
        {[] { return Option::create<FPSOption>("d"); }, "fps", "FPS Counter on", "FPS Counter off"},
        {[] { return Option::create<FlashingLightsOption>("d"); }, "flashing", "Flashing Lights on", "Flashing Lights off"},
        {[] { return Option::create<BotPlay>("d"); }, "botplay", "BotPlay on", "BotPlay off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        GameSave::set(c.key, Dynamic());  // never written: reads as false
        auto entry = c.make();
        EXPECT_EQ(entry->getDisplay(), c.offLabel);
        EXPECT_FALSE(entry->getAccept());
        EXPECT_EQ(entry->getDescription(), c.key == "dfjk" ? "" : "d");
        EXPECT_TRUE(entry->press());
        EXPECT_EQ(GameSave::get(c.key), Dynamic(true));
        EXPECT_EQ(entry->getDisplay(), c.onLabel);
        EXPECT_TRUE(entry->press());
        EXPECT_EQ(GameSave::get(c.key), Dynamic(false));
        EXPECT_EQ(entry->getDisplay(), c.offLabel);
        // The label is taken when the entry is made, not when the setting changes elsewhere.
        GameSave::set(c.key, true);
        EXPECT_EQ(entry->getDisplay(), c.offLabel);
        EXPECT_THROW(entry->getValue(), std::runtime_error);
    }
}

// Checks effects beyond the saved settings: the key scheme, the counter's visibility and colour,
// and a trace line.
TEST_F(OptionsTest, TogglesApplyTheirChangeAtOnce) {
    PlayerSettings::init();
    auto controls = PlayerSettings::player1->controls;
    auto dfjk = Option::create<DFJKOption>(controls);
    dfjk->press();  // on: D F J K
    EXPECT_EQ(controls->keyboardScheme, KeyboardScheme::Solo());
    dfjk->press();  // off: W A S D
    EXPECT_EQ(controls->keyboardScheme, KeyboardScheme::Duo(true));

    auto fps = Option::create<FPSOption>("");
    fps->press();
    EXPECT_TRUE(GameRoot::current().fpsVisible());
    fps->press();
    EXPECT_FALSE(GameRoot::current().fpsVisible());

    // A colour other than white comes first, so the white read afterwards can only come from the
    // press.
    GameRoot::current().changeFPSColor(0xFF9400D3);
    Option::create<RainbowFPSOption>("")->press();
    EXPECT_EQ(GameRoot::current().fpsColor(), 0xFFFFFFFFu);

    traces.clear();
    Option::create<BotPlay>("")->press();
    EXPECT_EQ(traces, std::vector<std::string>{"BotPlay : true"});
}

// Flag and stored value start out opposed to show which one counts. The label reads off from the
// false flag although the save says true, and the press stores true, the inverse of the flag and
// not of the stored value.
TEST_F(OptionsTest, WatermarkEntryFollowsTheRootsFlag) {
    GameRoot::current().watermarks = false;
    GameSave::set("watermark", true);
    auto entry = Option::create<WatermarkOption>("");
    EXPECT_EQ(entry->getDisplay(), "Watermarks off");
    entry->press();
    EXPECT_TRUE(GameRoot::current().watermarks);
    EXPECT_EQ(GameSave::get("watermark"), Dynamic(true));
    EXPECT_EQ(entry->getDisplay(), "Watermarks on");
    entry->press();
    EXPECT_EQ(GameSave::get("watermark"), Dynamic(false));
    EXPECT_EQ(entry->getDisplay(), "Watermarks off");
}

// Of the values tried, only a stored 1 turns into 0; 0, 2, null and the text "0" turn into 1. The
// label reads Accurate for the number 0 alone, so the text "0" shows Complex.
TEST_F(OptionsTest, AccuracyModeTogglesBetweenZeroAndOne) {
    // Stored value, label before, value after accept.
    const std::vector<std::tuple<Dynamic, std::string, int>> cases = {
        {Dynamic(0), "Accuracy Mode: Accurate", 1},
        {Dynamic(1), "Accuracy Mode: Complex", 0},
        {Dynamic(2), "Accuracy Mode: Complex", 1},
        {Dynamic(), "Accuracy Mode: Complex", 1},
        {Dynamic("0"), "Accuracy Mode: Complex", 1},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& [stored, label, after] = cases[i];
        GameSave::set("accuracyMod", stored);
        auto entry = Option::create<AccuracyDOption>("");
        EXPECT_EQ(entry->getDisplay(), label) << "case " << i;
        EXPECT_TRUE(entry->press());
        EXPECT_EQ(GameSave::get("accuracyMod").asInt(), after) << "case " << i;
    }
}

// A step is 0.1 and starts from the stored speed, which is why the test can write a new speed
// after making the entry. Steps past 1 or 10 leave the value there.
TEST_F(OptionsTest, ScrollSpeedStepsWithinOneToTen) {
    auto entry = Option::create<ScrollSpeedOption>("");
    EXPECT_TRUE(entry->getAccept());
    EXPECT_EQ(entry->getDisplay(), "Scroll Speed");
    EXPECT_FALSE(entry->press());
    GameSave::set("scrollSpeed", 1.0);
    entry->left();
    EXPECT_EQ(GameSave::get("scrollSpeed").asFloat(), 1);
    for (int i = 0; i < 3; ++i) entry->right();
    // Compared with a tolerance, since 0.1 has no exact binary form and three additions can miss
    // 1.3 slightly; the text is still a plain 1.3.
    EXPECT_NEAR(GameSave::get("scrollSpeed").asFloat(), 1.3, 1e-9);
    EXPECT_EQ(entry->getValue(), "Current Scroll Speed: 1.3");
    GameSave::set("scrollSpeed", 10.0);
    entry->right();
    EXPECT_EQ(GameSave::get("scrollSpeed").asFloat(), 10);
}

struct CapCase {
    double stored;
    int refreshRate;
    bool right;
    double expected;
};

// Steps are 10 wide, and 290 is as far as right goes. A left step from 50 would give 40, which is
// under 60, so the cap jumps to the display's rate instead: 144 at 144 Hz. From -10 a right step
// would give 0 and lands on the display's 60 in the same way.
TEST_F(OptionsTest, FrameRateCapStepsAndNeverStoresZero) {
    const std::vector<CapCase> cases = {
        {60, 60, false, 50},   {50, 144, false, 144}, {280, 60, true, 290}, {290, 60, true, 290},
        {300, 60, false, 290}, {120, 60, true, 130},
        // A display that reports no rate: a step down below 60 lands on 60, never on 0.
        {50, 0, false, 60},    {0, 0, false, 60},
        // Values no step can give still end at 1 or more.
        {-30, 60, true, 60},   {-10, 60, true, 60},
    };
    for (const auto& c : cases) {
        // A fresh root per case, installed before the step, since the result depends on the
        // current root's rate and the new cap is applied to that root.
        GameRoot::install(std::make_shared<RootWithDisplay>(c.refreshRate));
        GameSave::set("fpsCap", c.stored);
        auto entry = Option::create<FPSCapOption>("");
        c.right ? entry->right() : entry->left();
        const double stored = GameSave::get("fpsCap").asFloat();
        EXPECT_EQ(stored, c.expected) << c.stored << (c.right ? " right" : " left") << " at " << c.refreshRate << " Hz";
        EXPECT_EQ(GameRoot::current().getFPSCap(), c.expected) << "applied at once";
    }
}

// The text follows the stored cap at the time of the call. The suffix appears for 60 because it
// equals the display's rate, and is absent for 70.
TEST_F(OptionsTest, FrameRateCapTextNamesTheRefreshRate) {
    GameRoot::install(std::make_shared<RootWithDisplay>(60));
    auto entry = Option::create<FPSCapOption>("");
    GameSave::set("fpsCap", 60);
    EXPECT_EQ(entry->getValue(), "Current FPS Cap: 60Hz (Refresh Rate)");
    GameSave::set("fpsCap", 70);
    EXPECT_EQ(entry->getValue(), "Current FPS Cap: 70");
}

// The count lives in Conductor::safeFrames, and a step also stores it under "frames". left and
// right return whether the value moved: false at 1 and at 20, true from 1 to 2.
TEST_F(OptionsTest, SafeFramesStayWithinOneToTwenty) {
    auto entry = Option::create<JudgementOption>("Customize your Hit Timings (LEFT or RIGHT)");
    EXPECT_EQ(entry->getDisplay(), "Safe Frames");
    EXPECT_TRUE(entry->getAccept());
    // Returns true although the label stays the same; the menu rebuilds the row on such an accept.
    EXPECT_TRUE(entry->press());
    EXPECT_EQ(entry->getDisplay(), "Safe Frames");
    Conductor::safeFrames = 1;
    EXPECT_FALSE(entry->left());
    EXPECT_EQ(Conductor::safeFrames, 1);
    EXPECT_TRUE(entry->right());
    EXPECT_EQ(GameSave::get("frames").asInt(), 2);
    Conductor::safeFrames = 20;
    EXPECT_FALSE(entry->right());
    EXPECT_EQ(entry->getValue().rfind("Safe Frames: 20 - SIK: ", 0), 0u) << entry->getValue();
}

// The category shares the caller's vector, so an entry pushed after construction shows up through
// getOptions.
TEST_F(OptionsTest, CategoryKeepsTheArrayItWasGiven) {
    auto entries = std::make_shared<std::vector<std::shared_ptr<Option>>>();
    OptionCatagory cat("Gameplay", entries);
    EXPECT_EQ(cat.getName(), "Gameplay");
    auto downscroll = Option::create<DownscrollOption>("");
    entries->push_back(downscroll);
    ASSERT_EQ(cat.getOptions()->size(), 1u);
    auto ghost = Option::create<GhostTapOption>("");
    cat.addOption(ghost);
    cat.addOption(downscroll);
    // The list is downscroll, ghost, downscroll at this point. Removing takes out the first match
    // only, which leaves ghost and then the second downscroll.
    cat.removeOption(downscroll);
    ASSERT_EQ(entries->size(), 2u);
    EXPECT_EQ((*entries)[0], ghost);
    EXPECT_EQ((*entries)[1], downscroll);
}

// press returns false for these entries even when it does open a screen, so the switch is checked
// by running frames until the new state is current.
TEST_F(OptionsTest, ScreenEntriesOpenTheirScreens) {
    startMenu();
    auto customize = Option::create<CustomizeGameplay>("");
    EXPECT_EQ(customize->getDisplay(), "Customize Gameplay");
    EXPECT_FALSE(customize->press());
    EXPECT_TRUE(runUntil("GameplayCustomizeState"));

    traces.clear();
    platform::Factory::clear();
    EXPECT_FALSE(Option::create<ReplayOption>("")->press());
    frames(3);
    EXPECT_EQ(current(), "GameplayCustomizeState") << "no replay list registered: the screen stays";
    EXPECT_EQ(traces.back(), "The replay list is not available");
}

TEST_F(OptionsTest, OffsetTestStartsTheTutorialAndStaysWhenItsChartIsMissing) {
    startMenu();
    auto entry = Option::create<OffsetMenu>("Time it");
    EXPECT_EQ(entry->getDisplay(), "Time your offset");
    EXPECT_EQ(entry->getDescription(), "Time it");

    // Without the pack nothing can be read: a trace line, no switch, no crash.
    platform::Assets::reset();
    traces.clear();
    EXPECT_FALSE(entry->press());
    frames(3);
    EXPECT_EQ(current(), "OptionsMenu");
    EXPECT_FALSE(PlayState::offsetTesting);
    ASSERT_FALSE(traces.empty());
    EXPECT_EQ(traces.front(), "switch");
    EXPECT_EQ(traces.back().rfind("Could not load the offset test chart: ", 0), 0u) << traces.back();

    platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
    // Story values that press has to overwrite: story mode must end up false, and the closing
    // trace shows week 0 in place of 3.
    PlayState::storyWeek = 3;
    PlayState::isStoryMode = true;
    EXPECT_FALSE(entry->press());
    EXPECT_TRUE(PlayState::offsetTesting);
    EXPECT_FALSE(PlayState::isStoryMode);
    EXPECT_EQ(PlayState::storyDifficulty, 0);
    EXPECT_EQ(PlayState::SONG->song(), "Tutorial");
    EXPECT_EQ(traces.back(), "CUR WEEK0");
    EXPECT_TRUE(runUntil("PlayState"));
}

}  // namespace
}  // namespace game::test
