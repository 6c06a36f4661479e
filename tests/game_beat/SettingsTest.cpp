#include <cmath>

#include "sourceQRV/beat/VexoEngineData.h"
#include "tests/game_data/GameTestSupport.h"

namespace game {
namespace {

using platform::Dynamic;

class GameSettingsTest : public testing::GameTest {
protected:
    int flushes = 0;
    void bindEmpty() {
        GameSave::bind(Dynamic::record(), [this] { return ++flushes, true; });
    }
};

TEST_F(GameSettingsTest, EmptyStoreGetsEveryDefaultWithoutFlushing) {
    bindEmpty();
    VexoEngineData::initSave();
    const std::pair<const char*, Dynamic> expected[] = {
        {"newInput", true},     {"downscroll", false},   {"dfjk", false},         {"accuracyDisplay", true},
        {"offset", 0},          {"songPosition", false}, {"fps", false},          {"changedHit", false},
        {"changedHitX", -1},    {"changedHitY", -1},     {"fpsRain", false},      {"fpsCap", 120},
        {"scrollSpeed", 1},     {"npsDisplay", false},   {"frames", 10},          {"accuracyMod", 1},
        {"watermark", true},    {"ghost", true},         {"distractions", true},  {"flashing", true},
        {"resetButton", false}, {"botplay", false},      {"cpuStrums", false},
    };
    EXPECT_EQ(GameSave::data().size(), 23u);
    for (const auto& [key, value] : expected) {
        SCOPED_TRACE(key);
        EXPECT_EQ(GameSave::get(key).type(), value.type());
        EXPECT_EQ(GameSave::get(key), value);
    }
    EXPECT_EQ(flushes, 0);
    EXPECT_EQ(Conductor::safeZoneOffset, 166);
    EXPECT_EQ(Conductor::timeScale, 1);
    EXPECT_TRUE(GameRoot::current().watermarks);
    EXPECT_EQ(GameRoot::current().getFPSCap(), 120);
}

TEST_F(GameSettingsTest, FrameRateCapIsKeptWithin60To285) {
    const std::pair<Dynamic, double> cases[] = {
        {300, 120}, {30, 120}, {60, 60}, {285, 285}, {286, 120}, {59.5, 120}, {Dynamic("fast"), 120},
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
    EXPECT_EQ(Conductor::safeZoneOffset, 83);
    EXPECT_TRUE(GameSave::flag("botplay"));
    EXPECT_FALSE(GameRoot::current().watermarks);
    EXPECT_EQ(GameSave::get("changedHitX"), Dynamic(400));
    // Only an absent "changedHit" resets the position; its parts get no default of their own.
    EXPECT_TRUE(GameSave::get("changedHitY").isNull());
}

TEST_F(GameSettingsTest, PopUpPositionIsResetWhenChangedHitIsAbsent) {
    bindEmpty();
    GameSave::set("changedHitX", 400);
    GameSave::set("changedHitY", 250);
    VexoEngineData::initSave();
    EXPECT_EQ(GameSave::get("changedHitX"), Dynamic(-1));
    EXPECT_EQ(GameSave::get("changedHitY"), Dynamic(-1));
    EXPECT_EQ(GameSave::get("changedHit"), Dynamic(false));
}

TEST_F(GameSettingsTest, BindingSomethingWithoutMembersGivesAnEmptyRecord) {
    GameSave::bind(Dynamic(3), nullptr);
    EXPECT_TRUE(GameSave::data().isRecord());
    EXPECT_FALSE(GameSave::flush());
}

}  // namespace
}  // namespace game
