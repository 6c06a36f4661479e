/*
 * Runs the screen shown after the player loses, from the falling animation to a retry or a return
 * to the menus. The constructor places the character, plays the loss sound and starts
 * "firstDeath"; update() then polls the controls and uses that animation's progress to start the
 * camera and the music. Accepting leads through a timer and a fade to a new PlayState, while going
 * back picks the menu by PlayState::isStoryMode.
 */
#include "sourceQRV/play/GameOverSubstate.h"

#include "engine/camera/VxCamera.h"
#include "engine/camera/VxObject.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/timer/VxTimer.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenByName.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

GameOverSubstate::GameOverSubstate(double x, double y) {
    std::string character = "bf";
    // This one check picks both the character and the suffix added to the loss sound, the music
    // and the confirm sound. Without a song the defaults stay.
    if (PlayState::SONG && PlayState::SONG->player1() == "bf-pixel") {
        stageSuffix = "-pixel";
        character = "bf-pixel-dead";
    }
    Conductor::songPosition = 0;

    bf = vx::VxSprite::create<Boyfriend>(x, y, character);
    add(bf);
    const auto mid = bf->getGraphicMidpoint();
    camFollow = std::make_shared<vx::VxObject>(mid->x(), mid->y(), 1, 1);
    // The coordinates are copied into camFollow before the point is given back with put().
    mid->put();
    add(camFollow);

    if (VxG::sound) VxG::sound->play(Paths::sound("zgt_loss_sfx" + stageSuffix));
    Conductor::changeBPM(100);
    if (VxG::camera) {
        VxG::camera->scroll = {0, 0};
        // Drops the previous target, so the view rests until update() sets camFollow at frame 12
        // of the fall.
        VxG::camera->follow(nullptr);
    }
    bf->playAnim("firstDeath");
}

void GameOverSubstate::update(double elapsed) {
    MusicBeatSubstate::update(elapsed);
    if (auto controls = this->controls()) {
        if (controls->get_ACCEPT()) endBullshit();
        if (controls->get_BACK()) leave();
    }
    const auto anim = bf->animation ? bf->animation->get_curAnim() : nullptr;
    const bool falling = anim && bf->currentAnimName() == "firstDeath";
    if (falling && anim->get_curFrame() == 12 && VxG::camera)
        VxG::camera->follow(camFollow, vx::VxCameraFollowStyle::LOCKON, 0.01);
    if (falling && anim->finished && VxG::sound) VxG::sound->playMusic(Paths::music("gameOver" + stageSuffix));
    // While music plays, the song position follows its time; otherwise it keeps the last value.
    if (VxG::sound && VxG::sound->music && VxG::sound->music->get_playing())
        Conductor::songPosition = VxG::sound->music->get_time();
}

void GameOverSubstate::leave() {
    if (VxG::sound && VxG::sound->music) VxG::sound->music->stop();
    if (PlayState::isStoryMode)
        VxG::switchState(screenByName("StoryMenuState"));
    else
        VxG::switchState(screenByName("FreeplayState"));
    // A playback's settings live in memory only: the player's own are in force again.
    PlayState::endPlayback();
}

void GameOverSubstate::endBullshit() {
    // Accept can arrive again during the delay and the fade, and a second pass would start another
    // timer and another switch.
    if (isEnding) return;
    isEnding = true;
    // Leaving "firstDeath" also makes falling false in update(), so the game over music is not
    // started again over the confirm sound.
    bf->playAnim("deathConfirm", true);
    if (VxG::sound) {
        if (VxG::sound->music) VxG::sound->music->stop();
        VxG::sound->play(Paths::music("gameOverEnd" + stageSuffix));
    }
    auto timer = std::make_shared<vx::VxTimer>();
    // The new PlayState is built only when the fade ends, about 2.7 seconds after accepting (0.7 +
    // 2). The callbacks capture nothing, so they do not depend on this object.
    timer->start(0.7, [](vx::VxTimer&) {
        if (!VxG::camera) return;
        VxG::camera->fade(0xFF000000, 2, false,
                          [] { VxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>())); });
    });
}

}  // namespace game
