// The start of a song: intro panels, the school intros, the countdown and the song itself.
#include <algorithm>
#include <array>

#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/sprite/VxSolidPanel.h"
#include "engine/text/VxText.h"
#include "engine/timer/VxTimer.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "engine/ui/bars/VxBar.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/dialogue/DialogueBox.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/Stages.h"

namespace game {

using vx::VxG;

namespace {

// Picks the pictures and sounds of one countdown style. There are three pictures for four sounds
// because the first tick shows none, so images is indexed by the tick number less one, while
// soundSuffix is added to each sound name.
struct CountdownSet {
    std::array<const char*, 3> images;
    const char* soundSuffix;
};

const CountdownSet& countdownSet(bool pixelStage) {
    static const CountdownSet plain{{"ready", "set", "go"}, ""};
    static const CountdownSet pixel{{"weeb/pixelUI/ready-pixel", "weeb/pixelUI/set-pixel", "weeb/pixelUI/date-pixel"},
                                    "-pixel"};
    return pixelStage ? pixel : plain;
}

}  // namespace

// The panel is twice the screen in both directions, so one placed at -100, -100 still reaches past
// the right and bottom edges.
std::shared_ptr<vx::VxSprite> PlayState::introPanel(double x, double y, uint32_t color) {
    return vx::coveringPanel(x, y, VxG::width * 2.0, VxG::height * 2.0, color, VxG::camera);
}

// Builds both rows of receptors before opening the script, so they exist when its "start" state
// runs. Clearing inCutscene lets update() read the keys again, and setting startedCountdown lets
// advanceSongClock() move the clock.
void PlayState::startCountdown() {
    inCutscene = false;
    generateStaticArrows(0);
    generateStaticArrows(1);
    if (executeModchart) {
        // Stays null when no host library is installed, so later uses of luaModchart have to test
        // it.
        luaModchart = ScriptHost::openForSong ? ScriptHost::openForSong() : nullptr;
        if (luaModchart) luaModchart->executeState("start", {SONG->song()});
    }
    talking = false;
    startedCountdown = true;
    // The clock starts five beats below zero and startSong() runs when it reaches zero. With a
    // crochet of 600 ms it starts at -3000, and the timer below ticks five times, 0.6 s apart.
    Conductor::songPosition = -5 * Conductor::crochet;

    // The screen owns the timer through startTimer, so a strong pointer in the callback would keep
    // the two alive in a circle.
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    // The count is shared so that it survives between ticks, and any copies of the callback go on
    // from the same number.
    auto counter = std::make_shared<int>(0);
    startTimer = std::make_shared<vx::VxTimer>();
    startTimer->start(
        Conductor::crochet / 1000,
        [weakSelf, counter](vx::VxTimer&) {
            if (auto self = weakSelf.lock()) self->countdownTick((*counter)++);
        },
        5);
}

// Tick 0 plays "intro3" with no picture, ticks 1 to 3 show images 0 to 2 with "intro2", "intro1"
// and "introGo", and tick 4 only makes the characters move.
void PlayState::countdownTick(int counter) {
    if (dad) dad->dance();
    if (gf) gf->dance();
    if (boyfriend) boyfriend->playAnim("idle");
    const auto* stage = stages::current();
    const CountdownSet& set = countdownSet(stage && stage->pixel);
    static const std::array<const char*, 4> sounds = {"intro3", "intro2", "intro1", "introGo"};
    if (counter >= 0 && counter < 4)
        VxG::sound->play(Paths::sound(std::string(sounds[counter]) + set.soundSuffix), 0.6);
    if (counter < 1 || counter > 3) return;

    auto sprite = vx::VxSprite::create();
    sprite->loadGraphic(Paths::image(set.images[counter - 1]));
    sprite->scrollFactor->set(0, 0);
    const bool pixel = stages::pixelStage();
    if (counter == 1) sprite->updateHitbox();
    if (pixel) sprite->setGraphicSize(platform::toInt32(sprite->get_width() * daPixelZoom), 0);
    if (counter == 3) sprite->updateHitbox();
    sprite->screenCenter();
    add(sprite);
    // Must follow screenCenter(), since the 100 pixels are added to the centred y.
    sprite->set_y(sprite->y + 100);
    auto values = platform::Dynamic::record();
    values.set("alpha", 0);
    vx::TweenOptions options;
    options.ease = vx::VxEase::cubeInOut;
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    // The callback holds the sprite itself but the screen only weakly, so the sprite is destroyed
    // even when the screen has already gone.
    options.onComplete = [weakSelf, sprite](vx::VxTween&) {
        if (auto self = weakSelf.lock()) self->remove(sprite);
        sprite->destroy();
    };
    vx::VxTween::tween(platform::Dynamic(sprite), values, Conductor::crochet / 1000, options);
}

// Waits while the black panel fades, then opens the dialogue, or goes straight to startCountdown()
// when there is no box. From an alpha of 1, six steps of 0.15 leave 0.1 and the seventh ends the
// wait, about 2.1 s in.
void PlayState::schoolIntro(std::shared_ptr<DialogueBox> dialogueBox) {
    auto black = introPanel(-100, -100, 0xFF000000);
    add(black);
    auto red = introPanel(-100, -100, 0xFFFF1B31);
    auto figure = vx::VxSprite::create();
    figure->set_frames(Paths::getSparrowAtlas("weeb/senpaiCrazy"));
    figure->animation->addByPrefix("idle", "Senpai Pre Explosion", 24, false);
    figure->setGraphicSize(platform::toInt32(figure->get_width() * 6), 0);
    figure->scrollFactor->set(0, 0);
    figure->updateHitbox();
    figure->screenCenter();

    const std::string song = vx::toLowerAscii(SONG->song());
    if (song == "roses" || song == "thorns") {
        // The panel leaves the screen for these two songs, but the timer still steps its alpha, so
        // the wait before the dialogue is as long as for other songs.
        remove(black);
        if (song == "thorns") add(red);
    }
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    std::make_shared<vx::VxTimer>()->start(0.3, [weakSelf, black, red, figure, dialogueBox, song](vx::VxTimer& timer) {
        auto self = weakSelf.lock();
        if (!self) return;
        black->set_alpha(black->alpha - 0.15);
        if (black->alpha > 0) {
            timer.reset();
            return;
        }
        if (dialogueBox) {
            // Keeps update() from handling note keys until startCountdown() clears it.
            self->inCutscene = true;
            if (song == "thorns")
                self->thornsFigure(figure, red, dialogueBox);
            else
                self->add(dialogueBox);
        } else {
            self->startCountdown();
        }
        self->remove(black);
    });
}

// Fades the figure in, plays its animation and sound, then hands over to the dialogue box. Steps
// of 0.15 reach 0.9 after six ticks and pass 1 on the seventh, about 2.1 s in.
void PlayState::thornsFigure(const std::shared_ptr<vx::VxSprite>& figure, const std::shared_ptr<vx::VxSprite>& red,
                             const std::shared_ptr<DialogueBox>& box) {
    add(figure);
    figure->set_alpha(0);
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    std::make_shared<vx::VxTimer>()->start(0.3, [weakSelf, figure, red, box](vx::VxTimer& timer) {
        figure->set_alpha(figure->alpha + 0.15);
        if (figure->alpha < 1) {
            timer.reset();
            return;
        }
        figure->animation->play("idle");
        VxG::sound->play(Paths::sound("Senpai_Dies"), 1, false, nullptr, true, [weakSelf, figure, red, box] {
            auto self = weakSelf.lock();
            if (!self) return;
            // The figure and red panel go before the fade is started, and the box is added only
            // from the fade's own callback, so the dialogue waits for both the sound and the fade.
            self->remove(figure);
            self->remove(red);
            VxG::camera->fade(
                0xFFFFFFFF, 0.01, true,
                [weakSelf, box] {
                    if (auto inner = weakSelf.lock()) inner->add(box);
                },
                true);
        });
        // Counted from the start of the sound, not its end: the white fade begins at 3.2 s and
        // lasts 1.6 s, to 4.8 s.
        std::make_shared<vx::VxTimer>()->start(3.2, [](vx::VxTimer&) { VxG::camera->fade(0xFFFFFFFF, 1.6, false); });
    });
}

// Called by advanceSongClock() when the countdown clock reaches zero. Clearing startingSong first
// moves that method to its playing branch, so it doesn't call here again on the next frame.
void PlayState::startSong() {
    startingSong = false;
    songStarted = true;
    // Gives advanceSongClock() a fresh base; with an old tick count the first frame would add the
    // whole time since then to songTime.
    previousFrameTime = VxG::game ? VxG::game->ticks : 0;
    lastReportedPlayheadPosition = 0;
    if (!paused) VxG::sound->playMusic(Paths::inst(SONG->song()), 1, false);
    std::weak_ptr<PlayState> weakSelf = std::static_pointer_cast<PlayState>(shared_from_this());
    if (VxG::sound->music)
        VxG::sound->music->onComplete = [weakSelf] {
            if (auto self = weakSelf.lock()) self->endSong();
        };
    if (vocals) vocals->play();
    songLength = VxG::sound->music ? VxG::sound->music->get_length() : 0;
    silentSong = !VxG::sound->music || !VxG::sound->music->hasSound();
    if (silentSong) {
        // Without music there is no length to ask for, so the song lasts until the mapped length
        // or the end of its last note, whichever is later. A note at 60000 held for 500 makes it
        // at least 60500; a negative hold counts as 0.
        songLength = Conductor::mappedLength;
        auto reach = [this](const Note::Ptr& note) {
            if (note) songLength = std::max(songLength, note->strumTime + std::max(0.0, note->sustainLength));
        };
        // update() moves notes from unspawnNotes to notes as they come near, so both lists are
        // searched for the last one.
        for (const auto& note : unspawnNotes) reach(note);
        if (notes && notes->members)
            for (const auto& note : *notes->members) reach(note);
        vx::tellPlayer("The song " + SONG->song() + " has no playable music (" +
                       platform::Assets::sourceName(Paths::inst(SONG->song())) + "); it plays on without it");
    }

    // The bar is built again here because its range depends on songLength, which is known only
    // now.
    if (GameSave::flag("songPosition")) {
        remove(songPosBG);
        remove(songPosBar);
        remove(songName);
        buildSongPositionBar(songLength - 1000);
        if (songPosBar) songPosBar->set_numDivisions(1000);
    }
    // Lets sectionEvents() call cheer(). These are the same five names, with the same capitals,
    // that cheerRange() has rules for.
    allowedToHeadbang = curSong == "Bopeebo" || curSong == "Philly" || curSong == "Blammed" || curSong == "Cocoa" ||
                        curSong == "Eggnog";
    publishSongPresence(true, false);
}

}  // namespace game
