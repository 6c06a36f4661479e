// One display frame of player-one reads as the song-playing screen makes them: every
// control property read several times with the Solo keys and a default pad bound.
// Only the first read of each action in a frame evaluates its inputs.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/VxG.h"
#include "engine/game/VxGame.h"
#include "engine/gamepad/VxGamepadManager.h"
#include "platform/display/Stage.h"
#include "platform/gamepad/GameInput.h"
#include "platform/time/Clock.h"
#include "sourceQRV/controls/PlayerSettings.h"

namespace {

using vx::VxG;

void BM_ControlsFrame(benchmark::State& state) {
    VxG::resetForTests();
    platform::setClock(std::make_shared<platform::ManualClock>());
    auto stage = std::make_shared<platform::Stage>(1280, 720);
    auto game = vx::VxGame::make(*stage, 0, 0, nullptr, 1, 60, 60, true);
    stage->addChild(game);
    auto devices = platform::GameInput::create();
    auto pads = vx::VxGamepadManager::create(devices);
    VxG::inputs->replace(VxG::gamepads, pads);
    VxG::gamepads = pads;
    devices->connect("Xbox 360 Controller");
    pads->update();
    game::PlayerSettings::reset();
    game::PlayerSettings::init();
    auto& c = *game::PlayerSettings::player1->controls;

    const int readsPerFrame = static_cast<int>(state.range(0));
    for (auto _ : state) {
        ++game->frameSerial;
        int held = 0;
        for (int i = 0; i < readsPerFrame; ++i) {
            held += c.get_UP() + c.get_LEFT() + c.get_RIGHT() + c.get_DOWN();
            held += c.get_UP_P() + c.get_LEFT_P() + c.get_RIGHT_P() + c.get_DOWN_P();
            held += c.get_UP_R() + c.get_LEFT_R() + c.get_RIGHT_R() + c.get_DOWN_R();
            held += c.get_ACCEPT() + c.get_BACK() + c.get_PAUSE() + c.get_RESET() + c.get_CHEAT();
        }
        benchmark::DoNotOptimize(held);
    }
    game::PlayerSettings::reset();
    VxG::resetForTests();
    platform::setClock(std::make_shared<platform::SystemClock>());
}
BENCHMARK(BM_ControlsFrame)->Arg(1)->Arg(4);

}  // namespace
