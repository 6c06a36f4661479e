#include "tests/game_play/PlayFixture.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include <iostream>

namespace game::test {
namespace {

TEST_F(PlayTest, BotplaySmoke) {
    PlaySettings s;
    s.botplay = true;
    startSong(chartOf("Bopeebo", 2), s);
    for (int i = 0; i < 10; ++i) { frame(); std::cerr << current() << " pos " << Conductor::songPosition << " started " << screen->startedCountdown << " el " << vx::VxG::elapsed << "\n"; }
    bool ok = runUntil([&] { return current() != "PlayState"; }, 4000, 1000.0 / 30);
    std::cerr << current() << " pos " << Conductor::songPosition << " el " << vx::VxG::elapsed << " music " << (vx::VxG::sound->music ? vx::VxG::sound->music->get_time() : -1) << " len " << screen->songLength << " notes " << screen->unspawnNotes.size() << "\n";
    ASSERT_TRUE(ok);
    EXPECT_EQ(current(), "FreeplayState");
    EXPECT_EQ(PlayState::misses, 0);
    EXPECT_DOUBLE_EQ(screen->accuracy, 100);
    for (auto& t : traces) std::cerr << t << "\n";
}

}  // namespace
}  // namespace game::test
