/*
 * Checks what start-up does with the save store. A test binds an in-memory record, puts in the
 * values it needs and calls VexoEngineData::initSave, which fills in absent settings, puts refused
 * values back to their defaults with a notice to the player, and passes the results on to
 * Conductor and GameRoot. That order matters: bind, set, initSave, then read. Store, beat clock
 * and root are shared state, so each case starts by binding a new record.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "platform/runtime/PlayerNotice.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/scoring/Judgement.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

using platform::Dynamic;

class GameSettingsTest : public testing::GameTest {
protected:
    int flushes = 0;
    void bindEmpty() {
        // Each call swaps in a new empty record, dropping what an earlier case stored. The
        // callback counts the flushes and reports success.
        GameSave::bind(Dynamic::record(), [this] { return ++flushes, true; });
    }
};

TEST_F(GameSettingsTest, EmptyStoreGetsEveryDefaultWithoutFlushing) {
    bindEmpty();
    VexoEngineData::initSave();
    const std::pair<const char*, Dynamic> expected[] = {
        {"newInput", true},     {"downscroll", false},   {"dfjk", false},        {"accuracyDisplay", true},
        {"offset", 0},          {"songPosition", false}, {"fps", false},         {"changedHit", false},
        {"changedHitX", -1},    {"changedHitY", -1},     {"fpsRain", false},     {"fpsCap", 120},
        {"scrollSpeed", 1},     {"npsDisplay", false},   {"frames", 10},         {"accuracyMod", 1},
        {"watermark", true},    {"ghost", true},         {"distractions", true}, {"flashing", true},
        {"resetButton", false}, {"botplay", false},      {"cpuStrums", false},
    };
    // The exact count means that a new default also needs a line in the table above.
    EXPECT_EQ(GameSave::data().size(), 23u);
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        // The type is compared as well as the value, so a number in place of a flag fails whatever
        // == accepts.
        EXPECT_EQ(GameSave::get(key).type(), value.type());
        EXPECT_EQ(GameSave::get(key), value);
    }
    // Filling in defaults changes the record in memory only; saving it is left to others.
    EXPECT_EQ(flushes, 0);
    // Ten frames at 60 per second are 166.67 ms, rounded down to 166, the window at which the time
    // scale is 1.
    EXPECT_EQ(Conductor::safeZoneOffset, 166);
    EXPECT_EQ(Conductor::timeScale, 1);
    EXPECT_TRUE(GameRoot::current().watermarks);
    EXPECT_EQ(GameRoot::current().getFPSCap(), 120);
}

TEST_F(GameSettingsTest, FrameRateCapIsKeptWithin60To285) {
    // A value out of range becomes the default 120, not the nearest bound: 286 gives 120, not 285.
    // Text and NaN go the same way.
    const std::pair<Dynamic, double> cases[] = {
        {300, 120},          {30, 120}, {60, 60}, {285, 285}, {286, 120}, {59.5, 120}, {Dynamic("fast"), 120},
        {std::nan(""), 120},
    };
    for (const auto& [stored, expected] : cases) {
        SCOPED_TRACE(stored.asString());
        bindEmpty();
        GameSave::set("fpsCap", stored);
        VexoEngineData::initSave();
        EXPECT_EQ(GameSave::get("fpsCap").asFloat(), expected);
        EXPECT_EQ(GameRoot::current().getFPSCap(), expected);
    }
}

TEST_F(GameSettingsTest, PresentValuesStayAndDriveTheBeatClockAndRoot) {
    bindEmpty();
    GameSave::set("frames", 5);
    GameSave::set("botplay", true);
    GameSave::set("watermark", false);
    GameSave::set("changedHit", true);
    GameSave::set("changedHitX", 400);
    VexoEngineData::initSave();
    EXPECT_EQ(GameSave::get("frames"), Dynamic(5));
    EXPECT_EQ(Conductor::safeFrames, 5);
    // 5 frames / 60 * 1000 = 83.3, rounded down.
    EXPECT_EQ(Conductor::safeZoneOffset, 83);
    EXPECT_TRUE(GameSave::flag("botplay"));
    EXPECT_FALSE(GameRoot::current().watermarks);
    EXPECT_EQ(GameSave::get("changedHitX"), Dynamic(400));
    // Only an absent "changedHit" resets the position; its parts get no default of their own.
    EXPECT_TRUE(GameSave::get("changedHitY").isNull());
}

TEST_F(GameSettingsTest, PopUpPositionIsResetWhenChangedHitIsAbsent) {
    bindEmpty();
    // "changedHit" is left out on purpose: without it a stored position counts for nothing and
    // both parts go back to -1.
    GameSave::set("changedHitX", 400);
    GameSave::set("changedHitY", 250);
    VexoEngineData::initSave();
    EXPECT_EQ(GameSave::get("changedHitX"), Dynamic(-1));
    EXPECT_EQ(GameSave::get("changedHitY"), Dynamic(-1));
    EXPECT_EQ(GameSave::get("changedHit"), Dynamic(false));
}

// Every key, each with values it may not hold: each goes back to its default, told once, and
// the values at its bounds stay.
TEST_F(GameSettingsTest, EveryStoredSettingIsHeldToWhatItsKeyMayHold) {
    struct Case {
        const char* key;
        std::vector<Dynamic> refused;
        std::vector<Dynamic> kept;
    };
    // A flag must be a real boolean: the text "true" and the number 1 are refused.
    const std::vector<Dynamic> notFlags = {Dynamic("true"), Dynamic(1), Dynamic::record()};
    const std::vector<Dynamic> flags = {Dynamic(true), Dynamic(false)};
    // The refused lists mix values just outside the range, wrong types and numbers that aren't
    // finite; the kept lists hold the bounds. "frames" may have a fraction, but 20.5 is over the
    // limit of 20, while "accuracyMod" takes 0 or 1 and nothing between.
    const Case cases[] = {
        {"newInput", notFlags, flags},
        {"downscroll", notFlags, flags},
        {"dfjk", notFlags, flags},
        {"accuracyDisplay", notFlags, flags},
        {"offset", {10001, -1e308, std::nan(""), Dynamic("5")}, {-10000, 10000, 2.5}},
        {"songPosition", notFlags, flags},
        {"fps", notFlags, flags},
        {"changedHit", notFlags, flags},
        {"changedHitX", {1e9, -INFINITY, Dynamic(true)}, {-10000, 640.5}},
        {"changedHitY", {-10001, std::nan(""), Dynamic::array()}, {10000, 0}},
        {"fpsRain", notFlags, flags},
        {"fpsCap", {2147483647, 0, Dynamic("60")}, {60, 285}},
        {"scrollSpeed", {0, -1, 11, INFINITY}, {1, 10, 2.4}},
        {"npsDisplay", notFlags, flags},
        {"frames", {-2147483648.0, 0, 21, 20.5, Dynamic("10")}, {1, 20, 13.9}},
        {"accuracyMod", {2, -1, 0.5, Dynamic(false)}, {0, 1}},
        {"watermark", notFlags, flags},
        {"ghost", notFlags, flags},
        {"distractions", notFlags, flags},
        {"flashing", notFlags, flags},
        {"resetButton", notFlags, flags},
        {"botplay", notFlags, flags},
        {"cpuStrums", notFlags, flags},
    };
    std::set<std::string> covered;
    for (const Case& c : cases) covered.insert(c.key);
    // Ties the table to the real defaults: a setting added there without a row here fails.
    for (const auto& [key, fallback] : VexoEngineData::defaults()) EXPECT_TRUE(covered.contains(key)) << key;

    std::vector<std::string> told;
    // The listener refers to the local list, so it has to be removed before the test ends.
    platform::setPlayerNoticeListener([&told](const std::string& message) { told.push_back(message); });
    for (const Case& c : cases) {
        // Looks up the key's default in the shipped list; a key that isn't there gives a null
        // value.
        const Dynamic fallback = [&] {
            for (const auto& [key, value] : VexoEngineData::defaults())
                if (key == c.key) return value;
            return Dynamic();
        }();
        // A store holding only this value (and a moved rating sprite), read at start-up.
        const auto startWith = [&](const Dynamic& value) {
            bindEmpty();
            // Without this the absent flag would reset the position and the changedHitX and
            // changedHitY rows would test nothing. For the "changedHit" row itself, the next line
            // replaces it.
            GameSave::set("changedHit", true);
            GameSave::set(c.key, value);
            // Cleared just before the call, so only notices from this start-up are counted.
            told.clear();
            VexoEngineData::initSave();
        };
        for (const Dynamic& value : c.refused) {
            SCOPED_TRACE(std::string(c.key) + " = " + platform::writeJson(value));
            startWith(value);
            EXPECT_EQ(GameSave::get(c.key), fallback);
            // One notice per refused value, no repeats; fatal because the next line reads told[0].
            ASSERT_EQ(told.size(), 1u);
            // rfind with position 0 can match only at the start, so this is a "begins with" test.
            EXPECT_EQ(told[0].rfind("Setting \"" + std::string(c.key) + "\" in the save store is ", 0), 0u) << told[0];
        }
        for (const Dynamic& value : c.kept) {
            SCOPED_TRACE(std::string(c.key) + " = " + platform::writeJson(value));
            startWith(value);
            EXPECT_EQ(GameSave::get(c.key), value);
            // The message after << is evaluated only on failure, when the list is not empty, so
            // front() is valid there.
            EXPECT_TRUE(told.empty()) << told.front();
        }
    }
    platform::setPlayerNoticeListener(nullptr);
}

// The case the store gave: the hit windows and the options line come from the default.
TEST_F(GameSettingsTest, SafeFramesFarOutsideTheirRangeGiveTheDefaultWindows) {
    std::vector<std::string> told;
    platform::setPlayerNoticeListener([&told](const std::string& message) { told.push_back(message); });
    // The third argument names the store, and that name appears in the notice. The cases above
    // bind without one.
    GameSave::bind(Dynamic::record(), nullptr, "saves/bramblecat42/tamble.sol");
    GameSave::set("frames", std::numeric_limits<int32_t>::min());
    VexoEngineData::initSave();
    platform::setPlayerNoticeListener(nullptr);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0],
              "Setting \"frames\" in the save store saves/bramblecat42/tamble.sol is -2147483648, not a number from 1 "
              "to 20: it is 10 again");
    EXPECT_EQ(Conductor::safeFrames, 10);
    EXPECT_EQ(Conductor::safeZoneOffset, 166);
    Judgement option("timings");
    EXPECT_EQ(option.getValue().rfind("Safe Frames: 10 - SIK: 45ms", 0), 0u) << option.getValue();
    // Far more presses than the nine whole steps from 10 down to 1, so this shows that the lower
    // bound holds.
    for (int i = 0; i < 30; ++i) option.left();
    EXPECT_EQ(Conductor::safeFrames, 1);
}

TEST_F(GameSettingsTest, BindingSomethingWithoutMembersGivesAnEmptyRecord) {
    // A plain number has no members to hold settings, so an empty record takes its place. With a
    // null callback there is nothing to save with, and flush reports false.
    GameSave::bind(Dynamic(3), nullptr);
    EXPECT_TRUE(GameSave::data().isRecord());
    EXPECT_FALSE(GameSave::flush());
}

}  // namespace
}  // namespace game
