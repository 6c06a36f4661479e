/*
 * Checks how a text sprite turns a string into glyph sprites, either laid out at once on creation
 * or typed out one character at a time by a timer. The fixture resets the engine and the game's
 * statics, points the assets at the real tree and installs a fresh timer manager. No real time
 * passes: typed text grows only when a test updates that manager, and menu items move only when
 * their own update is called. The manager must be in place before a typed text is created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/math/VxRandom.h"
#include "engine/timer/VxTimer.h"
#include "engine/timer/VxTimerManager.h"
#include "platform/assets/Assets.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/data/Paths.h"
#include "tests/support/GameStatics.h"
#include "tests/support/TileEngine.h"

namespace game {
namespace {

class AlphabetTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::test::resetTileEngine(1280, 720);
        game::testing::resetGameStatics();
        platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
        // Timers started by typed texts land in this manager, so a test can count them and step
        // them by hand.
        timers = std::make_shared<vx::VxTimerManager>();
        vx::VxTimer::globalManager = timers;
    }
    void TearDown() override {
        vx::VxG::resetForTests();
        vx::BitmapCache::instance().reset();
        game::testing::resetGameStatics();
    }
    std::shared_ptr<vx::VxTimerManager> timers;
    // Copies the list in its order so that the tests can index the glyphs and compare neighbours.
    static std::vector<AlphaCharacter::Ptr> glyphs(const Alphabet& text) {
        return {text.listOAlphabets.begin(), text.listOAlphabets.end()};
    }
};

TEST_F(AlphabetTest, LaysOutLettersOnlyWithOneGapPerRunOfSpaces) {
    struct Case {
        std::string text;
        std::vector<std::string> animations;
        std::vector<double> gaps;  // space between one glyph's right edge and the next glyph
    };
    // In bold layout a character that is neither a letter nor a gap vanishes without leaving room:
    // "a1b" puts b right against a. Spaces and hyphens make a gap, and a run of them makes just
    // one: "a  -b" has the same 40 pixels as "a b".
    const Case cases[] = {
        {"", {}, {}},
        {"ab", {"a", "b"}, {0}},
        {"a1b", {"a", "b"}, {0}},
        {"a b", {"a", "b"}, {40}},
        {"a  -b", {"a", "b"}, {40}},
        {"Resume", {"R", "e", "s", "u", "m", "e"}, {0, 0, 0, 0, 0}},
        {"?!", {}, {}},
    };
    for (const Case& c : cases) {
        auto text = vx::VxSprite::create<Alphabet>(0, 50, c.text, true);
        const auto list = glyphs(*text);
        // Fatal on purpose: the loop below indexes c.animations by the glyph list's positions.
        ASSERT_EQ(list.size(), c.animations.size()) << c.text;
        EXPECT_EQ(text->get_length(), int(list.size()));
        for (std::size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i]->animation->get_name(), c.animations[i]) << c.text;
            EXPECT_GT(list[i]->get_width(), 0) << "bold glyph " << c.animations[i] << " found in the atlas";
            EXPECT_DOUBLE_EQ(list[i]->y, 50);
            if (i > 0) {
                // Measured from the right edge of the previous glyph, as bold glyphs differ in
                // width. There is one gap fewer than there are glyphs, hence i - 1.
                EXPECT_DOUBLE_EQ(list[i]->x - (list[i - 1]->x + list[i - 1]->get_width()), c.gaps[i - 1]) << c.text;
            }
        }
        if (!list.empty()) {
            EXPECT_DOUBLE_EQ(list.front()->x, 0);
        }
    }
}

TEST_F(AlphabetTest, RegularLettersStandOnOneBaseline) {
    auto text = vx::VxSprite::create<Alphabet>(0, 0, "Ag", false);
    const auto list = glyphs(*text);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->animation->get_curAnim()->name, "A");
    // The two glyphs may differ in height, so their tops may differ; what they share is the bottom
    // edge, y plus height.
    for (const auto& glyph : list) EXPECT_DOUBLE_EQ(glyph->y + glyph->get_height(), 110);
}

TEST_F(AlphabetTest, TheSixthFlagChangesNothing) {
    auto plain = vx::VxSprite::create<Alphabet>(10, 20, "Go on", true, false);
    auto flagged = vx::VxSprite::create<Alphabet>(10, 20, "Go on", true, false, true);
    const auto a = glyphs(*plain), b = glyphs(*flagged);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i]->animation->get_name(), b[i]->animation->get_name());
        EXPECT_DOUBLE_EQ(a[i]->x, b[i]->x);
        EXPECT_DOUBLE_EQ(a[i]->y, b[i]->y);
    }
    EXPECT_EQ(flagged->isBold, plain->isBold);
}

TEST_F(AlphabetTest, TypedTextAppearsOneCharacterPerTick) {
    auto empty = vx::VxSprite::create<Alphabet>(0, 80, "", false, true);
    int running = 0;
    // The manager is new for this test, so any timer counted here was started by the empty text.
    timers->forEach([&](vx::VxTimer&) { ++running; });
    EXPECT_EQ(running, 0) << "an empty text starts no timer";
    EXPECT_TRUE(empty->listOAlphabets.empty());

    // Six characters give five glyphs, as the line feed makes none. Unlike the bold layout above,
    // the space and the digit get glyphs of their own.
    auto text = vx::VxSprite::create<Alphabet>(0, 0, "ab 1\nc", false, true);
    EXPECT_TRUE(text->listOAlphabets.empty());
    // Two seconds of timer time in small steps, enough for all six characters.
    for (int i = 0; i < 200; ++i) timers->update(0.01);
    const auto list = glyphs(*text);
    ASSERT_EQ(list.size(), 5u) << "a, b, space, 1, c";
    const std::vector<std::string> names = {"a", "b", " ", "1", "c"};
    for (std::size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]->animation->get_name(), names[i]);
    // Regular glyphs sit 90 pixels right of their column; glyphs are 3 pixels apart and
    // a space glyph comes after a 20-pixel gap.
    auto right = [&](std::size_t i) { return list[i]->x + list[i]->get_width(); };
    EXPECT_DOUBLE_EQ(list[0]->x, 90);
    EXPECT_DOUBLE_EQ(list[1]->x, right(0) + 3);
    EXPECT_DOUBLE_EQ(list[2]->x, right(1) + 3 + 20);
    EXPECT_DOUBLE_EQ(list[3]->x, right(2) + 3);
    // The line feed starts the next row at the left, letters on a baseline 60 pixels lower.
    EXPECT_DOUBLE_EQ(list[4]->x, 90);
    EXPECT_EQ(list[4]->row, 1);
    EXPECT_DOUBLE_EQ(list[4]->y + list[4]->get_height(), 170);
    EXPECT_DOUBLE_EQ(list[0]->y + list[0]->get_height(), 110);
    EXPECT_DOUBLE_EQ(text->yMulti, 2);
}

TEST_F(AlphabetTest, MenuItemsGlideToTheirRows) {
    struct Case {
        double targetY, x, y;
    };
    // The resting place follows the row: x is 90 + 20 * targetY and y is 345.6 + 156 * targetY.
    // Row -2 gives 90 - 40 = 50 and 345.6 - 312 = 33.6.
    for (const Case& c : {Case{0, 90, 345.6}, Case{1, 110, 501.6}, Case{-2, 50, 33.6}}) {
        auto item = vx::VxSprite::create<Alphabet>(0, 0, "Exit to menu", true);
        item->isMenuItem = true;
        item->targetY = c.targetY;
        item->update(1.0 / 60);
        // The item starts at x 0, so for row 1 the first update brings it to 0.3 * 110 = 33.
        EXPECT_NEAR(item->x, 0.3 * c.x, 1e-9) << "30 % of the way in one update";
        for (int i = 0; i < 200; ++i) item->update(1.0 / 60);
        EXPECT_NEAR(item->x, c.x, 1e-6);
        EXPECT_NEAR(item->y, c.y, 1e-6);
        EXPECT_NEAR(item->listOAlphabets.front()->x, c.x, 1e-6) << "the glyphs move with the group";
    }
}

// A text of a million letters, bold or typed, gets glyphs for its first characters only: the
// row it shows is as long as that of those characters alone.
TEST_F(AlphabetTest, OnlyTheFirstCharactersOfAHugeTextGetGlyphs) {
    const std::string huge(1000000, 'w');
    auto text = vx::VxSprite::create<Alphabet>(0, 0, huge, true);
    auto alone = vx::VxSprite::create<Alphabet>(0, 0, huge.substr(0, Alphabet::kMaxCharacters), true);
    EXPECT_EQ(text->listOAlphabets.size(), Alphabet::kMaxCharacters);
    // Equal widths show that the characters past the limit add no room either, not just no glyphs.
    EXPECT_EQ(text->get_width(), alone->get_width());

    auto typed = vx::VxSprite::create<Alphabet>(0, 0, std::string(1000000, 'a'), false, true);
    // 200 seconds of timer time. Typing may not have reached the limit by then, so the count is
    // only bounded above; the check against half of it keeps a text that never typed from passing.
    for (int i = 0; i < 4000; ++i) timers->update(0.05);
    EXPECT_LE(typed->listOAlphabets.size(), Alphabet::kMaxCharacters);
    EXPECT_GT(typed->listOAlphabets.size(), Alphabet::kMaxCharacters / 2) << "typing ran";
}

}  // namespace
}  // namespace game
