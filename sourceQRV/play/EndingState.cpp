/*
 * Decides in create() what follows a story week, by PlayState::storyWeek alone. One week stays on
 * a picture until update() sees ENTER, and the others leave through endIt().
 */
#include "sourceQRV/play/EndingState.h"

#include <memory>

#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "sourceQRV/cutscene/VideoState.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenByName.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

namespace {
constexpr int32_t kLastWeek = 7;
}

void EndingState::create() {
    vx::trace(std::to_string(PlayState::storyWeek));
    auto end = vx::VxSprite::create(0, 0);
    // The _goodEnding flag plays no part in this choice.
    if (PlayState::storyWeek == kLastWeek) {
        if (VxG::camera) VxG::camera->fade(0xFF000000, 0.8, true);
        end->loadGraphic(Paths::image("qrvunit/plug"));
    } else {
        // create() carries on after this call, so the sprite is still added below, with no picture
        // loaded.
        endIt();
    }
    add(end);
}

void EndingState::update(double elapsed) {
    VxState::update(elapsed);
    if (VxG::keys && VxG::keys->pressed.get_ENTER())
        VxG::switchState(std::make_shared<VideoState>("assets/videos/trailer.webm", screenByName("MainMenuState")));
}

void EndingState::endIt(const platform::Dynamic& /*ignored*/) {
    vx::trace("ENDING");
    VxG::switchState(screenByName("StoryMenuState"));
}

}  // namespace game
