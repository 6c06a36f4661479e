#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>

#include "engine/core/VxG.h"
#include "engine/game/GameTeardown.h"
#include "engine/sound/SoundFrontEnd.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"

namespace {

std::shared_ptr<platform::Sound> flatSound(int ms) {
    platform::PcmData pcm;
    pcm.rate = 1000;
    pcm.samples.assign(static_cast<std::size_t>(ms), 16384);
    return std::make_shared<platform::Sound>(std::move(pcm));
}

// The process ends as the game's does: music and a sound playing, a fatal error unwinding through
// the entry's teardown, then the exit's handlers (under the address sanitizer a sound outliving the
// sound system's statics is a use after free there, and the run aborts).
TEST(GameTeardown, AFatalErrorEndsTheProcessCleanlyWithSoundsPlaying) {
    EXPECT_EXIT(
        {
            platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
            vx::VxG::sound = std::make_shared<vx::SoundFrontEnd>();
            vx::VxG::sound->playMusic(flatSound(5000));
            vx::VxG::sound->play(flatSound(5000));
            try {
                const vx::GameTeardown teardown;
                throw std::runtime_error("Null Object Reference");
            } catch (const std::exception&) {
                std::exit(vx::VxG::sound->music ? 1 : 255);
            }
        },
        ::testing::ExitedWithCode(255), "");
}

}  // namespace
