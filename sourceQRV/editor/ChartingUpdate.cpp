/*
 * Runs one frame of the editor and its keyboard control. The music track is the clock: update
 * reads the song position from it, copies the panel's song name and tempo into the chart, places
 * the strum line, and then deals with claps, section turns, mouse and keys. Scrubbing therefore
 * only moves the tracks, and the next update brings the song position and strum line along. The
 * helpers accept a missing music or vocals track, so the editor also works on a song without
 * sound.
 */
#include <array>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/math/VxMath.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/editor/ChartingState.h"
#include "sourceQRV/play/LoadingState.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

using vx::VxG;
using vx::VxKey;

namespace {

// True only in the frame the key goes down, while held stays true as long as it is down. One-time
// actions use this one, so they do not repeat each frame.
bool justPressed(int32_t key) { return VxG::keys->justPressed.check(key); }
bool held(int32_t key) { return VxG::keys->pressed.check(key); }

// The position in this array is the lane, so key 1 places a note in lane 0 and key 8 in lane 7.
constexpr std::array<int32_t, 8> kLaneKeys = {VxKey::ONE,  VxKey::TWO, VxKey::THREE, VxKey::FOUR,
                                              VxKey::FIVE, VxKey::SIX, VxKey::SEVEN, VxKey::EIGHT};

}  // namespace

std::string ChartingState::helpText() const {
    return "Snap: 1/" + std::to_string(snap) + " (Control + Left or Right to change.)\nAdd Notes: 1-8 (or click)\n";
}

double ChartingState::musicTime() const { return VxG::sound && VxG::sound->music ? VxG::sound->music->get_time() : 0; }

void ChartingState::pauseTracks() {
    if (VxG::sound && VxG::sound->music) VxG::sound->music->pause();
    if (vocals) vocals->pause();
}

// The vocals take the time the music reports after its own seek, not the requested one, so both
// tracks stay together if the music settles elsewhere. Without music the vocals go to 0.
void ChartingState::setTrackTime(double time) {
    if (VxG::sound && VxG::sound->music) VxG::sound->music->set_time(time);
    if (vocals) vocals->set_time(musicTime());
}

void ChartingState::update(double elapsed) {
    // Released before poll, so a handle set aside while this frame's answer is delivered lives
    // until the next update and is not destroyed inside its own callback.
    pendingDrop_.reset();
    ChartSaveDialog::pruneOrphans();
    if (_file) _file->poll();
    updateHeads();
    snapText->set_text(helpText());
    curStep = recalculateSteps();
    Conductor::songPosition = musicTime();
    // The text box is the source of the song name: a name written straight into the record lasts
    // only until the next frame. The same holds for "bpm" and tempBpm below.
    _song->record.set("song", typingShit->text);

    for (std::size_t lane = 0; lane < kLaneKeys.size(); ++lane)
        if (justPressed(kLaneKeys[lane])) addNote(vx::VxSprite::create<EditorNote>(Conductor::songPosition, int(lane)));

    // The section's own length, fractions included; a length of 0 counts as one step.
    const double steps = currentSection().get("lengthInSteps").asFloat();
    // A length of 0 would make the span 0, and fmod by 0 gives NaN as the line's position. With a
    // stepCrochet of 100 and 16 steps the span is 1600, so a position 1700 past the section start
    // puts the line at time 100.
    const double span = Conductor::stepCrochet * (steps != 0 ? steps : 1);
    strumLine->set_y(getYfromStrum(std::fmod(Conductor::songPosition - sectionStartTime(), span)));
    // Needs the strum line already moved for this frame, because claps are found by its overlap
    // with the notes.
    if (playClaps) playClapSounds();
    turnSectionWhilePlaying();
    handleMouse();

    // The switch waits for the end of the frame: the rest of this update still runs.
    if (justPressed(VxKey::ENTER)) leaveForSongPlay();
    if (justPressed(VxKey::E)) changeNoteSustain(Conductor::stepCrochet);
    if (justPressed(VxKey::Q)) changeNoteSustain(-Conductor::stepCrochet);
    // Cycles through tabs 0 to 2: forward from 2 goes to 0, and back from 0 goes to 2.
    if (justPressed(VxKey::TAB)) {
        int tab = UI_box->get_selected_tab();
        if (held(VxKey::SHIFT))
            tab = tab - 1 < 0 ? 2 : tab - 1;
        else
            tab = tab + 1 >= 3 ? 0 : tab + 1;
        UI_box->set_selected_tab(tab);
    }
    // While the song name is being typed, letters such as A, D, R, W and S and the space bar must
    // not seek or change section.
    if (!typingShit->hasFocus) handleSeekKeys(elapsed);

    _song->record.set("bpm", tempBpm);
    const double length = VxG::sound && VxG::sound->music ? VxG::sound->music->get_length() : 0;
    bpmTxt->set_text(platform::numberText(vx::VxMath::roundDecimal(Conductor::songPosition / 1000, 2)) + " / " +
                     platform::numberText(vx::VxMath::roundDecimal(length / 1000, 2)) +
                     "\nSection: " + std::to_string(curSection) + "\nCurStep: " + std::to_string(curStep));
    MusicBeatState::update(elapsed);
}

// A note overlaps the strum line for several frames, so claps remembers the notes already sounded
// and each sounds once. Pausing with the space bar empties the list, and the notes can sound
// again.
void ChartingState::playClapSounds() {
    const bool playing = VxG::sound && VxG::sound->music && VxG::sound->music->get_playing();
    if (!playing) return;
    const bool mustHit = currentSection().get("mustHitSection").asBool();
    for (int32_t i = 0; i < curRenderedNotes->length; ++i) {
        auto note = curRenderedNotes->members->at(std::size_t(i));
        if (!note || !VxG::overlap(strumLine, note)) continue;
        if (std::find(claps.begin(), claps.end(), note) != claps.end()) continue;
        claps.push_back(note);
        VxG::sound->play(Paths::sound(mustHit ? "CLAP" : "SNAP"));
    }
}

// Moves the editor on once the step count passes the current section, counting 16 steps per
// section: from section 2 it turns at step 48, provided the beat is a multiple of 4. At the last
// section it adds one first, so the new index exists. The false argument keeps changeSection from
// touching the music that is playing.
void ChartingState::turnSectionWhilePlaying() {
    if (curBeat % 4 != 0 || curStep < 16 * (curSection + 1)) return;
    vx::trace(std::to_string(curStep));
    vx::trace(platform::numberText(currentSection().get("lengthInSteps").asFloat() * (curSection + 1)));
    vx::trace("DUMBSHIT");
    if (std::size_t(curSection) + 1 >= _song->sectionCount()) addSection();
    changeSection(curSection + 1, false);
}

void ChartingState::leaveForSongPlay() {
    lastSection = curSection;
    PlayState::SONG = _song;
    if (VxG::sound && VxG::sound->music) VxG::sound->music->stop();
    if (vocals) vocals->stop();
    VxG::switchState(LoadingState::getNextState(std::make_shared<PlayState>(), false));
}

void ChartingState::handleSeekKeys(double elapsed) {
    // Works as a toggle on the last note: one that is still drawn is deleted, one that is gone is
    // put back. The search compares pointers, so another note at the same time and lane does not
    // count.
    if (held(VxKey::CONTROL) && justPressed(VxKey::Z) && lastNote) {
        const auto& rendered = *curRenderedNotes->members;
        if (std::find(rendered.begin(), rendered.end(), lastNote) != rendered.end()) {
            vx::trace("delete note");
            deleteNote(lastNote);
        } else {
            vx::trace("add note");
            addNote(lastNote);
        }
    }
    const int32_t step = held(VxKey::SHIFT) ? 4 : 1;
    // Control with Left or Right changes the snap, so the section keys are ignored while it is
    // held.
    if (!held(VxKey::CONTROL)) {
        if (justPressed(VxKey::RIGHT) || justPressed(VxKey::D)) changeSection(curSection + step);
        if (justPressed(VxKey::LEFT) || justPressed(VxKey::A)) changeSection(curSection - step);
    }
    auto music = VxG::sound ? VxG::sound->music : nullptr;
    if (justPressed(VxKey::SPACE) && music) {
        if (music->get_playing()) {
            pauseTracks();
            claps.clear();
        } else {
            if (vocals) vocals->play();
            music->play();
        }
    }
    if (justPressed(VxKey::R)) resetSection(held(VxKey::SHIFT));
    const int32_t wheel = VxG::mouse ? VxG::mouse->wheel : 0;
    if (wheel != 0) {
        pauseTracks();
        // Counts from the current whole step, not the exact track time, so at snap 1 the result
        // falls on a step. With a stepCrochet of 100 and step 20, a wheel of 1 seeks to 1900 at
        // snap 1 and to 1975 at snap 4.
        setTrackTime(Conductor::stepCrochet * curStep - Conductor::stepCrochet * wheel / snap);
    }
    const bool back = held(VxKey::SHIFT) ? justPressed(VxKey::W) : held(VxKey::W);
    const bool forward = held(VxKey::SHIFT) ? justPressed(VxKey::S) : held(VxKey::S);
    if (back || forward) {
        pauseTracks();
        // With Shift each press jumps two steps; without it the track glides while the key is
        // held, by 14 ms for an elapsed of 0.02. If both directions are down, back wins.
        const double distance = held(VxKey::SHIFT) ? 2 * Conductor::stepCrochet : 700 * elapsed;
        setTrackTime(musicTime() + (back ? -distance : distance));
    }
}

}  // namespace game
