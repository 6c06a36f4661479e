/*
 * Follows the title screen from its start to the main menu: splitting the intro text, starting and
 * stopping presence, the lines shown on each beat, skipping and confirming with ENTER, and a
 * second visit. Most tests start a TitleState and run about 60 frames, since the intro doesn't
 * exist before that. The title keeps static state that makes later visits skip the intro, so a
 * test that wants the intro twice has to reset it in between.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/save/VxSave.h"
#include "platform/app/Application.h"
#include "platform/app/ExitEvent.h"
#include "platform/app/Metadata.h"
#include "platform/assets/Assets.h"
#include "platform/time/Clock.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/data/GameRoot.h"
#include "sourceQRV/menus/IntroText.h"
#include "sourceQRV/presence/DiscordClient.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/game_menus/MenuFixture.h"

namespace game {
namespace {

using vx::VxKey;

// Only a line feed ends a line and only "--" parts it; carriage returns and blanks stay in the
// text. A line feed at the end leaves one more entry holding an empty string, and so does an empty
// text.
TEST(IntroTextTest, SplitsEveryLineAsWritten) {
    using Pairs = std::vector<std::vector<std::string>>;
    const struct {
        std::string text;
        Pairs pairs;
    } cases[] = {
        {"one--two\nthree--four\n", {{"one", "two"}, {"three", "four"}, {""}}},
        {"one--two\r\n\r\n  \nthree--four", {{"one", "two\r"}, {"\r"}, {"  "}, {"three", "four"}}},
        {" lonely ", {{" lonely "}}},
        {"a--b--c", {{"a", "b", "c"}}},
        {"", {{""}}},
    };
    for (const auto& c : cases) EXPECT_EQ(splitIntroText(c.text), c.pairs) << c.text;
}

TEST(TitlePresenceTest, RepeatedVisitsKeepOneExitListener) {
    platform::ExitListeners listeners;
    TitleState::addPresenceShutdown(listeners);
    TitleState::addPresenceShutdown(listeners);
    EXPECT_EQ(listeners.size(), 1u);
}

TEST_F(MenuTest, PresenceStartsOnTheFirstTitleWithTheStoredClientId) {
    {
        // The block closes this store before the title opens the same one, and the flush puts the
        // id where the title will read it.
        vx::VxSave store;
        ASSERT_TRUE(store.bind("tamble", "bramblecat42"));
        store.data.set(DiscordClient::kClientIdSetting, "1234567890");
        ASSERT_TRUE(store.flush());
    }
    // No chat client to reach: the client keeps retrying until shut down.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer is only
    // tested for null, which tells an unset variable from an empty one.
    const std::string saved = runtime ? runtime : "";
    ::setenv("XDG_RUNTIME_DIR", "/nonexistent-vexo-runtime", 1);
    start(std::make_shared<TitleState>());
    EXPECT_TRUE(traced("Discord Client started.")) << "the id was read before the store was bound";
    // Stopped before the variable is restored, since a client still retrying could then reach a
    // real chat client.
    DiscordClient::shutdown();
    if (runtime)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
    // Removes the stored id; the next test counts on there being none.
    if (vx::VxG::save) vx::VxG::save->erase();
}

TEST_F(MenuTest, EveryTitleVisitLeavesOnePresenceShutdownOnTheApplication) {
    auto app = platform::Application::create(platform::gameMetadata(), {}, platform::Application::Mode::Headless);
    // Set after the application is created, so that the driver's clock is the one in force.
    platform::setClock(driver.clock);
    start(std::make_shared<TitleState>());
    EXPECT_TRUE(app->exitListeners().has("presence")) << "added whether or not presence starts";
    EXPECT_FALSE(traced("Discord Client started.")) << "no client id stored";
    auto again = std::make_shared<TitleState>();
    vx::VxG::switchState(again);
    // Waits for the object itself, because both visits have the same class name and a wait by name
    // would end at once on the first.
    for (int i = 0; i < 120 && vx::VxG::get_state() != again; ++i) driver.frame();
    ASSERT_EQ(vx::VxG::get_state(), again);
    EXPECT_EQ(app->exitListeners().size(), 1u);
    EXPECT_TRUE(app->exitListeners().raise(0));
}

TEST_F(MenuTest, EnterSkipsTheIntroThenConfirmsIntoTheMainMenu) {
    auto title = std::make_shared<TitleState>();
    start(title);
    // ENTER is pressed three times with three meanings: ignored before the intro exists, then
    // skipping it, then confirming the title.
    press(VxKey::ENTER);
    EXPECT_FALSE(title->skippedIntro) << "nothing happens before the intro starts";
    const auto library = platform::Assets::getLibrary("default");
    EXPECT_TRUE(traced("Loaded " + std::to_string(library ? library->assetCount() : 0) + " assets (DEFAULT)"));
    driver.frames(60);
    ASSERT_TRUE(TitleState::initialized);
    // At 102 beats a minute a beat lasts 0.588 s, about 35.3 frames, which is why the beat tests
    // count 36 frames per beat.
    EXPECT_EQ(Conductor::bpm, 102);
    press(VxKey::ENTER);
    EXPECT_TRUE(title->skippedIntro);
    EXPECT_FALSE(title->transitioning);
    press(VxKey::ENTER);
    EXPECT_TRUE(title->transitioning);
    EXPECT_TRUE(MainMenuState::firstStart);
    EXPECT_TRUE(runUntil("MainMenuState", 200)) << "no version address: straight to the main menu";
    EXPECT_FALSE(traced("error:"));
}

TEST_F(MenuTest, AnUnskippedIntroShowsItsLinesOnTheirBeats) {
    auto title = std::make_shared<TitleState>();
    start(title);
    driver.frames(60 + 36 * 2);  // the intro, then two beats
    ASSERT_TRUE(title->textGroup);
    EXPECT_EQ(title->textGroup->length, 4) << "the four credit names";
    // 576 frames are about 9.6 s, or a little over 16 beats, on top of the two already played.
    driver.frames(36 * 16);
    EXPECT_TRUE(title->skippedIntro) << "beat 16 reveals the title";
}

TEST_F(MenuTest, EachIntroBeatShowsItsLinesForEitherWatermarkSetting) {
    // The lines shown after each beat (one line per text, joined by "|"), and the partner logo.
    struct Row {
        // Rows build on each other: lines pile up until a beat with an empty text clears them.
        int beat;
        const char* on;
        const char* off;
        bool logoOff;
    };
    const Row rows[] = {
        {1, "Orrin Vale|Tessa Brook|Milo Fenn|Kira Lund", "Orrin Vale|Tessa Brook|Milo Fenn|Kira Lund", false},
        {2, "Orrin Vale|Tessa Brook|Milo Fenn|Kira Lund", "Orrin Vale|Tessa Brook|Milo Fenn|Kira Lund", false},
        {3, "Orrin Vale|Tessa Brook|Milo Fenn|Kira Lund|present", "Orrin Vale|Tessa Brook|Milo Fenn|Kira Lund|present",
         false},
        {4, "", "", false},
        {5, "V.S. Drell|by", "In Partnership|with", false},
        {7, "V.S. Drell|by|Vexo Team", "In Partnership|with|Zurovoduzi", true},
        {8, "", "", false},
        {9, "first", "first", false},
        {10, "first", "first", false},
        {11, "first|second", "first|second", false},
        {12, "", "", false},
        {13, "Zindle", "Zindle", false},
        {14, "Zindle|Glammet", "Zindle|Glammet", false},
        {15, "Zindle|Glammet|Tamble", "Zindle|Glammet|Tamble", false},
    };
    for (const bool watermarks : {true, false}) {
        SCOPED_TRACE(watermarks ? "watermarks on" : "watermarks off");
        auto title = std::make_shared<TitleState>();
        start(title);
        driver.frames(60);
        ASSERT_TRUE(title->credGroup);
        // Set once the intro is running, together with a fixed pair of lines in place of the
        // title's own choice, so that beats 9 and 11 have known words.
        GameRoot::current().watermarks = watermarks;
        title->curWacky = {"first", "second"};
        for (const auto& row : rows) {
            // The beat is set by hand and beatHit called directly. No frame runs between rows, so
            // the music can't add a beat of its own.
            title->curBeat = row.beat;
            title->beatHit();
            std::string shown;
            // Members that are not text are passed over by the cast, and the separator goes only
            // between lines: "first", then "first|second".
            for (const auto& member : *title->textGroup->members)
                if (auto line = std::dynamic_pointer_cast<Alphabet>(member))
                    shown += (shown.empty() ? "" : "|") + line->text;
            EXPECT_EQ(shown, watermarks ? row.on : row.off) << "beat " << row.beat;
            // The credit group holds one member besides the lines, so a line added to or removed
            // from only one of the groups shows up here.
            EXPECT_EQ(title->credGroup->length, 1 + title->textGroup->length) << "beat " << row.beat;
            EXPECT_EQ(title->ngSpr->visible, !watermarks && row.logoOff) << "beat " << row.beat;
        }
        title->curBeat = 16;
        title->beatHit();
        EXPECT_TRUE(title->skippedIntro);
        GameRoot::current().watermarks = true;
        // Without this the second pass would count as a later visit and skip the intro it wants to
        // test.
        TitleState::reset();
    }
}

TEST_F(MenuTest, ASecondVisitShowsTheTitleAtOnce) {
    start(std::make_shared<TitleState>());
    // Long enough for the first title to start its intro, which is what makes the next visit a
    // second one.
    driver.frames(70);
    auto again = std::make_shared<TitleState>();
    vx::VxG::switchState(again);
    for (int i = 0; i < 120 && vx::VxG::get_state() != again; ++i) driver.frame();  // the out-transition
    ASSERT_EQ(vx::VxG::get_state(), again);
    driver.frames(65);
    // No key was pressed, so the title skipped the intro by itself.
    EXPECT_TRUE(again->skippedIntro);
}

TEST_F(MenuTest, TheDancerStandsRightOfTheLogoMostlyInView) {
    auto title = std::make_shared<TitleState>();
    start(title);
    driver.frames(60);
    // Skips the intro, so that the logo and the dancer are on show when they are measured.
    press(VxKey::ENTER);
    driver.frames(2);
    const Box logo = drawnBox(*title->logoBl), dancer = drawnBox(*title->gfDance);
    EXPECT_GT(dancer.left, (logo.left + logo.right) / 2) << "logo " << logo << ", dancer " << dancer;
    // The share of the dancer's width covered by the logo, zero when they stand apart. A logo
    // ending at 700 over a dancer from 600 to 1000 hides 100 of 400, or 0.25, which passes.
    const double hidden = std::max(0.0, logo.right - dancer.left) / (dancer.right - dancer.left);
    EXPECT_LT(hidden, 0.3) << "logo " << logo << ", dancer " << dancer;
    EXPECT_LE(dancer.right, 1280);
    EXPECT_LE(dancer.bottom, 720);
}

}  // namespace
}  // namespace game
