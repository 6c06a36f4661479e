// Each frame of the song: the clock, the script exchange, the camera, icons and section events.
#include <algorithm>
#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/math/VxMath.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/ui/bars/VxBar.h"
#include "platform/runtime/IntMath.h"
#include "platform/time/Clock.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/characters/WiggleEffect.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/Stages.h"
#include "sourceQRV/scoring/HitRules.h"

namespace game {

using vx::VxG;

namespace {

// The cheer rules of the songs whose middle character cheers: the beats in range and the beat rule.
bool cheerRange(const std::string& song, int b, bool& onBeat) {
    if (song == "Blammed") {
        // Cheers fall on beats 34, 38 and so on to 86, then from 130 to 186. onBeat is set even
        // outside the range, so callers must look at the return value first.
        onBeat = b % 4 == 2;
        return b > 30 && b < 190 && (b < 90 || b > 128);
    }
    if (song == "Bopeebo") {
        onBeat = b % 8 == 7;
        return b > 5 && b < 130;
    }
    if (song == "Cocoa") {
        // Gives beats 15, 31, 47 and 63, and then only 143 in the second range.
        onBeat = b % 16 == 15;
        return b < 170 && (b < 65 || (b > 130 && b < 145));
    }
    if (song == "Eggnog") {
        onBeat = b % 8 == 7;
        // Beat 111 would match the rule, as 111 % 8 is 7, so it has to be left out by name. The
        // others run from 15 to 215.
        return b > 10 && b < 220 && b != 111;
    }
    if (song == "Philly") {
        onBeat = b % 16 == 8;
        // 184 and 216 both give 8 when divided by 16, so they are skipped by name; the last cheer
        // is on beat 248.
        return b < 250 && b != 184 && b != 216;
    }
    return false;
}

}  // namespace

// Runs one frame in a fixed order: script, stage and base class first, then the clock, section
// events and camera, and last the notes and keys. The clock moves before notes are brought in, so
// both steps below use this frame's position.
void PlayState::update(double elapsed) {
    perfectMode = false;
    if (GameSave::flag("botplay") && VxG::keys && VxG::keys->justPressed.get_ONE())
        camHUD->set_visible(!camHUD->visible);
    if (executeModchart && luaModchart && songStarted) updateScriptExchange(elapsed);
    if (luaModchart) luaModchart->update(elapsed);

    // Hit times are kept newest first, so old ones are dropped from the back until one is at most
    // 1000 ms old. What remains is the number of hits in the last second; a new hit put at the
    // back would break the count.
    const double now = platform::clock().epochMs();
    while (!notesHitArray.empty() && notesHitArray.back() + 1000 < now) notesHitArray.pop_back();
    nps = static_cast<int32_t>(notesHitArray.size());
    maxNPS = std::max(maxNPS, nps);

    if (VxG::keys && VxG::keys->justPressed.get_NINE() && iconP1) {
        const auto name = iconP1->animation->get_name();
        iconP1->animation->play(name && *name == "bf-old" ? SONG->player1() : "bf-old");
    }
    stageUpdate(elapsed);

    MusicBeatState::update(elapsed);
    if (scoreTxt)
        scoreTxt->set_text(Ratings::CalculateRanking(songScore, songScoreDef, nps, maxNPS, accuracy, hitCounts()));

    if (VxG::keys && VxG::keys->justPressed.get_ENTER() && startedCountdown && canPause) openPauseScreen();
    if (VxG::keys && VxG::keys->justPressed.get_SEVEN()) openChartEditor();

    updateIcons();
    advanceSongClock();
    if (const auto section = sectionOfStep(); generatedMusic && section) sectionEvents(*section);

    if (camZooming) {
        // Each frame keeps 95% of the distance from the resting zoom: with a rest of 0.9, a zoom
        // of 1.0 becomes 0.995. The step ignores elapsed, so the speed follows the frame rate.
        VxG::camera->set_zoom(defaultCamZoom + (VxG::camera->zoom - defaultCamZoom) * 0.95);
        camHUD->set_zoom(1 + (camHUD->zoom - 1) * 0.95);
    }
    if (curSong == "Zudur") {
        if (curBeat == 16) {
            camZooming = true;
            gfSpeed = 2;
        } else if (curBeat == 48 || curBeat == 112) {
            gfSpeed = 1;
        } else if (curBeat == 80) {
            gfSpeed = 2;
        }
    }
    if (curSong == "Bopeebo" && curBeat >= 128 && curBeat <= 130 && vocals) vocals->set_volume(0);

    if (health <= 0) runGameOver();
    if (GameSave::flag("resetButton") && VxG::keys && VxG::keys->justPressed.get_R()) runGameOver();

    // Only the front note is tested and at most one moves each frame, so unspawnNotes must be
    // sorted by strumTime. At position 10000, a note at 13499 is moved and one at 13500 waits.
    if (!unspawnNotes.empty() && unspawnNotes.front() &&
        unspawnNotes.front()->strumTime - Conductor::songPosition < 3500) {
        notes->add(unspawnNotes.front());
        unspawnNotes.erase(unspawnNotes.begin());
    }
    // Runs after the move above, so a note just added is handled in the same frame.
    if (generatedMusic) notes->forEachAlive([this](const Note::Ptr& note) { notePass(note); });
    if (GameSave::flag("cpuStrums") && cpuStrums)
        cpuStrums->forEach([](const std::shared_ptr<vx::VxSprite>& receptor) {
            if (receptor->animation->get_finished()) {
                receptor->animation->play("static");
                receptor->centerOffsets();
            }
        });
    if (!inCutscene) keyShit();
}

// Sends the song's values, runs the script's "update", then reads its answers, so what the script
// changes shows in the same frame. The caller has already checked that luaModchart is set.
void PlayState::updateScriptExchange(double elapsed) {
    luaModchart->setVar("songPos", Conductor::songPosition);
    luaModchart->setVar("hudZoom", camHUD->zoom);
    luaModchart->setVar("cameraZoom", VxG::camera->zoom);
    luaModchart->executeState("update", {elapsed});
    for (const auto& wiggle : luaWiggles) {
        vx::trace("wiggle le gaming");
        wiggle->update(elapsed);
    }
    VxG::camera->set_angle(luaModchart->getVar("cameraAngle", "float").asFloat());
    camHUD->set_angle(luaModchart->getVar("camHudAngle", "float").asFloat());
    // A null answer reads as false in truthy(). Here that leaves the HUD showing, but for the two
    // strum line flags below it hides the receptors.
    const bool onlyStrums = ScriptHost::truthy(luaModchart->getVar("showOnlyStrums", "bool"));
    for (const std::shared_ptr<vx::VxBasic>& object : std::initializer_list<std::shared_ptr<vx::VxBasic>>{
             healthBarBG, vexoEngineWatermark, healthBar, iconP1, iconP2, scoreTxt})
        if (object) object->set_visible(!onlyStrums);
    const bool line1 = ScriptHost::truthy(luaModchart->getVar("strumLine1Visible", "bool"));
    const bool line2 = ScriptHost::truthy(luaModchart->getVar("strumLine2Visible", "bool"));
    for (int i = 0; i < 4; ++i) {
        // The size is tested first because at() throws when a row has fewer than four receptors.
        if (auto receptor = strumLineNotes->members->size() > std::size_t(i) ? strumLineNotes->members->at(i) : nullptr)
            receptor->set_visible(line1);
        if (auto receptor = playerStrums->members->size() > std::size_t(i) ? playerStrums->members->at(i) : nullptr)
            receptor->set_visible(line2);
    }
}

void PlayState::updateIcons() {
    if (!iconP1 || !iconP2 || !healthBar) return;
    for (const auto& icon : {iconP1, iconP2}) {
        // Halves the distance to 150 each frame, so an icon of 200 goes to 175 and then 162 as the
        // fraction is cut.
        icon->setGraphicSize(platform::toInt32(150 + (icon->get_width() - 150) * 0.5));
        icon->updateHitbox();
    }
    const double percent = healthBar->get_percent();
    // Turns the bar round, so a fuller bar puts the icons further left. At 50% of a 600 wide bar
    // the meeting point is 300; iconP1 starts at 274 and iconP2 ends at 326, an overlap of 52.
    const double left = vx::VxMath::remapToRange(percent, 0, 100, 100, 0);
    iconP1->set_x(healthBar->x + healthBar->get_width() * left * 0.01 - 26);
    iconP2->set_x(healthBar->x + healthBar->get_width() * left * 0.01 - (iconP2->get_width() - 26));
    if (health > HitRules::kMaxHealth) health = HitRules::kMaxHealth;
    if (auto anim = iconP1->animation->get_curAnim()) anim->set_curFrame(percent < 20 ? 1 : 0);
    if (auto anim = iconP2->animation->get_curAnim()) anim->set_curFrame(percent > 80 ? 1 : 0);
}

// Stands still until startCountdown(), then counts up to zero and calls startSong(), and after
// that follows the playing song.
void PlayState::advanceSongClock() {
    if (startingSong) {
        if (!startedCountdown) return;
        Conductor::songPosition += VxG::elapsed * 1000;
        if (Conductor::songPosition >= 0) startSong();
        return;
    }
    Conductor::songPosition += VxG::elapsed * 1000;
    songPositionBar = Conductor::songPosition;
    if (paused) return;
    // With no music to report its end, the clock ends the song. The flag is cleared first so that
    // endSong() is called once and not on each later frame.
    if (silentSong && Conductor::songPosition >= songLength) {
        silentSong = false;  // ended once
        endSong();
        return;
    }
    const int ticks = VxG::game ? VxG::game->ticks : 0;
    songTime += ticks - previousFrameTime;
    previousFrameTime = ticks;
    if (Conductor::songPosition != Conductor::lastSongPos) {
        // Averaging pulls the tick-based time towards the song position without a jump: 1016
        // against 1000 becomes 1008.
        songTime = (songTime + Conductor::songPosition) / 2;
        Conductor::lastSongPos = Conductor::songPosition;
    }
}

void PlayState::cheer() {
    const std::string anim = gf->currentAnimName();
    // A cheer may only replace a dance or idle animation, so other animations, a running cheer
    // among them, are not cut off.
    if (anim != "danceLeft" && anim != "danceRight" && anim != "idle") return;
    bool onBeat = false;
    if (!cheerRange(curSong, curBeat, onBeat)) return;
    if (!onBeat) {
        // sectionEvents() comes here each frame and a beat lasts many frames, so the flag allows
        // one cheer per matching beat. In Bopeebo beat 7 sets it, and a later frame off the beat
        // clears it for beat 15.
        triggeredAlready = false;
    } else if (!triggeredAlready) {
        gf->playAnim("cheer");
        triggeredAlready = true;
    }
}

void PlayState::sectionEvents(const ChartSection& section) {
    if (allowedToHeadbang && gf) cheer();
    if (luaModchart) luaModchart->setVar("mustHit", section.mustHitSection());
    if (!camFollow || !dad || !boyfriend) return;
    // The script's offsets are read only when the camera turns.
    const auto offset = [this](const char* name) {
        // Fractions are cut, so 12.7 moves the camera by 12; without a script the offset is 0.
        return luaModchart ? platform::toInt32(luaModchart->getVar(name, "float").asFloat()) : 0;
    };
    auto dadMid = dad->getMidpoint();
    auto bfMid = boyfriend->getMidpoint();
    // The camera's own x tells whether it has turned. An offset or an override below that leaves x
    // at another value keeps this true on later frames too.
    if (!section.mustHitSection() && camFollow->x != dadMid->x() + 150) {
        const double ox = offset("followXOffset"), oy = offset("followYOffset");
        camFollow->setPosition(dadMid->x() + 150 + ox, dadMid->y() - 100 + oy);
        if (luaModchart) luaModchart->executeState("playerTwoTurn", {});
        // These overrides come after the script's turn and replace its offsets: "mom" loses only
        // the y part, the two senpai names lose both.
        if (dad->curCharacter == "mom") camFollow->set_y(dadMid->y());
        if (dad->curCharacter == "senpai" || dad->curCharacter == "senpai-angry")
            camFollow->setPosition(dadMid->x() - 100, dadMid->y() - 430);
        if (dad->curCharacter == "mom" && vocals) vocals->set_volume(1);
    }
    if (section.mustHitSection() && camFollow->x != bfMid->x() - 100) {
        const double ox = offset("followXOffset"), oy = offset("followYOffset");
        camFollow->setPosition(bfMid->x() - 100 + ox, bfMid->y() - 100 + oy);
        if (luaModchart) luaModchart->executeState("playerOneTurn", {});
        if (const auto* stage = stages::current()) {
            // Each axis is optional; one that the stage sets replaces the usual position and the
            // script's offset on that axis alone.
            if (stage->playerCameraX) camFollow->set_x(bfMid->x() + *stage->playerCameraX);
            if (stage->playerCameraY) camFollow->set_y(bfMid->y() + *stage->playerCameraY);
        }
    }
}

}  // namespace game
