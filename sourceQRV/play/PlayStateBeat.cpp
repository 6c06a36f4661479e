// Each step and beat of the song: vocals resync, the script's hooks, camera bumps and the stage's beat.
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VxEase.h"
#include "engine/tween/VxTween.h"
#include "engine/util/AsciiCase.h"
#include "engine/util/VxSort.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/characters/WiggleEffect.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;

// Starts from the zoom at the moment of the call and stays with the camera that was current then,
// even if VxG::camera changes later. The weak reference lets a tween outlast its camera and do
// nothing.
void tweenGameZoom(double to, double duration, vx::TweenOptions options) {
    std::weak_ptr<vx::VxCamera> camera = VxG::camera;
    vx::VxTween::num(VxG::camera->zoom, to, duration, std::move(options), [camera](double zoom) {
        if (auto cam = camera.lock()) cam->set_zoom(zoom);
    });
}

namespace {

// The steps add to the current zoom and nothing here undoes them, so callers check the zoom limit
// first.
void bump(vx::VxCamera& hud) {
    VxG::camera->set_zoom(VxG::camera->zoom + 0.015);
    hud.set_zoom(hud.zoom + 0.03);
}

}  // namespace

void PlayState::stepHit() {
    MusicBeatState::stepHit();
    const auto& music = VxG::sound->music;
    // The music may drift up to 20 ms either way: at song position 1000, a music time of 1020 is
    // accepted and 1021 causes a resync. A silent song has no music clock to compare with.
    if (music && !silentSong &&
        (music->get_time() > Conductor::songPosition + 20 || Conductor::songPosition - 20 > music->get_time()))
        resyncVocals();
    if (executeModchart && luaModchart) {
        // Set before the hook runs, so the script's handler reads the new step and not the last
        // one.
        luaModchart->setVar("curStep", curStep);
        luaModchart->executeState("stepHit", {curStep});
    }
    if (music && !silentSong) songLength = music->get_length();
    publishSongPresence(false, true);
}

void PlayState::resyncVocals() {
    const auto& music = VxG::sound->music;
    if (vocals) vocals->pause();
    if (!music) return;
    music->play();
    // The music is the master clock: the song position is taken from it, and the vocals are then
    // moved to that position before they resume.
    Conductor::songPosition = music->get_time();
    if (vocals) {
        vocals->set_time(Conductor::songPosition);
        vocals->play();
    }
    publishSongPresence(true, false);
}

void PlayState::beatHit() {
    if (generatedMusic && notes) {
        // The sign reverses the sort by y, because notes travel the other way with downscroll.
        const int order = GameSave::flag("downscroll") ? -1 : 1;
        notes->sort([](int o, const Note::Ptr& a, const Note::Ptr& b) { return vx::VxSort::byY(o, a, b); }, order);
    }
    if (executeModchart && luaModchart) {
        luaModchart->setVar("curBeat", curBeat);
        luaModchart->executeState("beatHit", {curBeat});
    }
    // Empty before step -15 and past the chart's last section, so neither the tempo nor the
    // opponent is touched there.
    if (const auto section = sectionOfStep()) {
        if (section->changeBPM()) Conductor::changeBPM(section->bpm());
        if (section->mustHitSection() && dad) dad->dance();
    }
    if (wiggleShit) wiggleShit->update(Conductor::crochet);

    const bool roomToZoom = VxG::camera->zoom < 1.35;
    if (vx::toLowerAscii(curSong) == "milf" && curBeat >= 168 && curBeat <= 199 && camZooming && roomToZoom)
        bump(*camHUD);
    // Reads the zoom afresh instead of using `roomToZoom`, since the bump above may have passed
    // the limit: 1.34 becomes 1.355 and the second bump is skipped. From 1.05, beat 168 of "milf"
    // bumps twice, to 1.08.
    if (camZooming && VxG::camera->zoom < 1.35 && curBeat % 4 == 0) bump(*camHUD);

    for (const auto& icon : {iconP1, iconP2}) {
        if (!icon) continue;
        icon->setGraphicSize(platform::toInt32(icon->get_width() + 30), 0);
        icon->updateHitbox();
    }
    // The test for a positive speed also guards the modulo against zero. A speed of 2 makes her
    // dance on even beats.
    if (gfSpeed > 0 && curBeat % gfSpeed == 0 && gf) gf->dance();
    // A prefix test: any animation whose name starts with "sing" is left to play on instead of
    // being cut off by the idle.
    if (boyfriend && boyfriend->currentAnimName().rfind("sing", 0) != 0) boyfriend->playAnim("idle");
    if (dad && dad->currentAnimName().rfind("sing", 0) != 0) dad->dance();
    if (curBeat % 8 == 7 && curSong == "Bopeebo" && boyfriend) boyfriend->playAnim("hey", true);
    // Within these limits only beats 31 and 47 match; beat 15 is too early.
    if (curBeat % 16 == 15 && SONG && SONG->song() == "Tutorial" && dad && dad->curCharacter == "gf" && curBeat > 16 &&
        curBeat < 48) {
        if (boyfriend) boyfriend->playAnim("hey", true);
        dad->playAnim("cheer", true);
    }
    stageBeatHit();
}

void PlayState::tweenCamIn() {
    vx::TweenOptions options;
    options.ease = vx::VxEase::elasticInOut;
    // Four steps are one beat, and the division turns milliseconds into seconds: a step of 150 ms
    // gives a tween of 0.6 s.
    tweenGameZoom(1.3, Conductor::stepCrochet * 4 / 1000, options);
}

}  // namespace game
