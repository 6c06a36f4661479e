/*
 * Shows a still picture with two buttons in place of the song and takes the player to one of two
 * screens. create() stops the music, adds the pictures and calls changeThing() once to light the
 * first button. From then on update() calls it for LEFT or RIGHT and reads the same replaySelect
 * flag on ACCEPT.
 */
#include "sourceQRV/play/GitarooPause.h"

#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/data/ScreenByName.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

namespace {

// Both looks are frames of one animation: frame 0 comes from the unselected prefix and frame 1 is
// appended from the selected one. Frame rate 0 leaves the choice of frame to showFrame().
std::shared_ptr<vx::VxSprite> button(double x, double y, const char* unselected, const char* selected) {
    auto sprite = vx::VxSprite::create(x, y);
    sprite->set_frames(Paths::getSparrowAtlas("pauseAlt/pauseUI"));
    sprite->animation->addByPrefix("selected", unselected, 0, false);
    sprite->animation->appendByPrefix("selected", selected);
    sprite->animation->play("selected");
    return sprite;
}

void showFrame(const vx::VxSprite& sprite, int frame) {
    if (const auto& anim = sprite.animation->get_curAnim()) anim->set_curFrame(frame);
}

}  // namespace

void GitarooPause::create() {
    if (VxG::sound && VxG::sound->music) VxG::sound->music->stop();

    auto bg = vx::VxSprite::create(0, 0);
    bg->loadGraphic(Paths::image("pauseAlt/pauseBG"));
    add(bg);

    auto bf = vx::VxSprite::create(0, 30);
    bf->set_frames(Paths::getSparrowAtlas("pauseAlt/bfLol"));
    bf->animation->addByPrefix("lol", "funnyThing", 13);
    bf->animation->play("lol");
    add(bf);
    // Centred only after the atlas has given the sprite its width.
    bf->screenCenter(vx::VxAxes::X);

    replayButton = button(VxG::width * 0.28, VxG::height * 0.7, "bluereplay", "yellowreplay");
    add(replayButton);
    cancelButton = button(VxG::width * 0.58, replayButton->y, "bluecancel", "cancelyellow");
    add(cancelButton);

    changeThing();
    MusicBeatState::create();
}

void GitarooPause::changeThing() {
    // The flag starts false, so the call from create() makes it true and the screen opens on
    // replay.
    replaySelect = !replaySelect;
    showFrame(*replayButton, replaySelect ? 1 : 0);
    showFrame(*cancelButton, replaySelect ? 0 : 1);
}

void GitarooPause::update(double elapsed) {
    if (auto controls = this->controls()) {
        if (controls->get_LEFT_P() || controls->get_RIGHT_P()) changeThing();
        if (controls->get_ACCEPT()) {
            if (replaySelect) {
                VxG::switchState(std::make_shared<PlayState>());
            } else {
                // A playback's settings live in memory only: the player's own are in force again.
                PlayState::endPlayback();
                VxG::switchState(screenByName("MainMenuState"));
            }
        }
    }
    MusicBeatState::update(elapsed);
}

}  // namespace game
