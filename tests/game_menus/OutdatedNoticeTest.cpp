/*
 * Opens the version notice through the class factory and checks its wording, the cycle of its
 * background and logo, the logo's place on the screen and what its keys do. Each test gets the
 * notice from startByName, which creates it and makes it the current screen, then reads its fields
 * or steps frames through the driver and looks again. The wanted version and the left flag are
 * statics of the notice, so the fixture calls reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/app/UrlOpener.h"
#include "platform/runtime/Factory.h"
#include "sourceQRV/menus/OutdatedSubState.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/game_menus/MenuFixture.h"

namespace game {
namespace {

using vx::VxKey;

class OutdatedNoticeTest : public MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        OutdatedSubState::reset();
        // The factory finds the notice by its name, so the class is registered before a test calls
        // startByName.
        OutdatedSubState::registerClass();
    }
    void TearDown() override {
        OutdatedSubState::reset();
        MenuTest::TearDown();
    }
    // The notice as nothing in the game opens it: by its class name.
    std::shared_ptr<OutdatedSubState> startByName() {
        // The cast gives null when the factory returns nothing or another type. Nothing is started
        // then, and the caller's ASSERT_TRUE stops the test before it uses the pointer.
        auto notice = std::dynamic_pointer_cast<OutdatedSubState>(platform::Factory::create("OutdatedSubState"));
        if (notice) start(notice);
        return notice;
    }
    // Drops the top byte, the alpha: 0xFF4e7093 becomes 0x4e7093.
    static uint32_t rgb(uint32_t color) { return color & 0xFFFFFF; }
};

// Blank lines inside the text are kept as empty entries, while a newline at the very end adds
// none: "a\n\nb\n" gives "a", "", "b".
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

TEST_F(OutdatedNoticeTest, TextNamesBothVersionsAndTheChanges) {
    auto notice = startByName();
    ASSERT_TRUE(notice) << "the notice is created by its class name";
    EXPECT_EQ(current(), "OutdatedSubState");
    const auto text = lines(notice->txt->text);
    ASSERT_EQ(text.size(), 11u) << notice->txt->text;
    EXPECT_EQ(text[1], "You are on " + MainMenuState::vexoEngineVer);
    EXPECT_EQ(text[2], "while the most recent version is IDFK LOL.");
    for (std::size_t empty : {3u, 5u, 8u}) EXPECT_EQ(text[empty], "") << empty;
    EXPECT_EQ(text[6], "dk");
    // Light grey, centred across the screen, with a black outline.
    const auto& txt = *notice->txt;
    EXPECT_EQ(txt.get_size(), 32);
    EXPECT_EQ(txt.color, 0xFFC8C8C8u);
    EXPECT_EQ(txt.get_alignment(), "center");
    EXPECT_EQ(txt.get_fieldWidth(), 1280);
    EXPECT_EQ(txt.borderStyle, vx::VxTextBorderStyle::OUTLINE);
    EXPECT_EQ(txt.borderColor, 0xFF000000u);
    EXPECT_EQ(txt.borderSize, 3);
}

TEST_F(OutdatedNoticeTest, BackgroundCyclesItsTintsAndTheLogoSwingsAndPulses) {
    auto notice = startByName();
    ASSERT_TRUE(notice);
    // Two-second steps: the first tween and the first timer both go to entry 1, then 2, 3, 0, 1.
    // Each is looked at just before its step ends.
    const uint32_t expected[] = {0x4e7093, 0x4e7093, 0x70526e, 0x594465, 0x314d7f, 0x4e7093};
    const double angles[] = {-10, 10, -10, 10, -10, 10};
    // The looks come at frames 117, 237, 357 and so on, three frames before each 120-frame step
    // ends. At a steady pace the largest listed change, red from 0x59 to 0x31 (40 levels), would
    // then be one level short, well inside the tolerance of 4.
    driver.frames(117);
    for (int step = 0; step < 6; ++step) {
        // Channels are compared one by one, because one level of red alone changes the packed
        // number by 65536. For 0x4e7093 the shifts give 0x4e, 0x70 and 0x93.
        for (int shift : {16, 8, 0}) {
            const int got = int(rgb(notice->bg->color) >> shift & 0xFF), want = int(expected[step] >> shift & 0xFF);
            EXPECT_NEAR(got, want, 4) << "step " << step << ", channel at bit " << shift;
        }
        EXPECT_NEAR(notice->logo->angle, angles[step], 0.5) << "step " << step;
        driver.frames(120);
    }
    // The pulse goes between 0.8 and 1 every 0.8 s.
    double low = 1, high = 0;
    // 200 frames are about 3.3 s, or four passes of 0.8 s, so both ends of the pulse are met
    // wherever it stands at the start.
    for (int i = 0; i < 200; ++i) {
        driver.frame();
        low = std::min(low, notice->logo->alpha);
        high = std::max(high, notice->logo->alpha);
    }
    EXPECT_NEAR(low, 0.8, 0.02);
    EXPECT_NEAR(high, 1.0, 0.02);
}

// The logo is placed from its image's height and drawn at a third of its size: the pack's
// logo keeps it on the screen through its whole swing.
TEST_F(OutdatedNoticeTest, LogoStaysOnTheScreenWhileItSwings) {
    auto notice = startByName();
    ASSERT_TRUE(notice);
    Box box;
    // Five seconds hold two whole two-second swings, so the collected box takes in both the -10
    // and the 10 degree ends.
    for (int i = 0; i < 300; ++i) {
        driver.frame();
        box.include(drawnBox(*notice->logo));
    }
    EXPECT_GE(box.left, 0) << box;
    EXPECT_GE(box.top, 0) << box;
    EXPECT_LE(box.right, 1280) << box;
    EXPECT_LE(box.bottom, 720) << box;
}

TEST_F(OutdatedNoticeTest, AcceptOpensTheChangelogAndBackLeavesForTheMainMenu) {
    auto opener = std::make_shared<platform::RecordingUrlOpener>();
    // Static, so it can be set before a notice exists. It ends up as the tail of the opened
    // address.
    OutdatedSubState::needVer = "2.0";
    auto notice = startByName();
    ASSERT_TRUE(notice);
    platform::setUrlOpener(opener);
    press(VxKey::ENTER);
    press(VxKey::SPACE);
    ASSERT_EQ(opener->opened.size(), 2u) << "each press opens the page";
    EXPECT_EQ(opener->opened[0], OutdatedSubState::defaultChangelogUrl + "2.0");
    EXPECT_EQ(current(), "OutdatedSubState");
    EXPECT_FALSE(OutdatedSubState::leftState);

    // The notice stays open while the setting changes: the address is put together at each press,
    // from the stored prefix or else the default, with needVer at the end.
    GameSave::set("changelogUrl", "https://changes.example.org/v");
    press(VxKey::ENTER);
    EXPECT_EQ(opener->opened.back(), "https://changes.example.org/v2.0");
    GameSave::set("changelogUrl", std::string("https://changes.example.org/\r\n--evil/"));
    press(VxKey::ENTER);
    // Still three, from the two default presses and the one with a stored prefix; the fourth press
    // adds nothing.
    EXPECT_EQ(opener->opened.size(), 3u) << "an address with a line break is refused";

    press(VxKey::ESCAPE);
    EXPECT_TRUE(OutdatedSubState::leftState);
    EXPECT_TRUE(runUntil("MainMenuState"));
}

}  // namespace
}  // namespace game
