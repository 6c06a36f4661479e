// The player's presses and releases, botplay and replay hits, hit judgement and misses.
#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/math/VxMath.h"
#include "engine/math/VxRandom.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/text/VxText.h"
#include "platform/runtime/IntMath.h"
#include "platform/time/Clock.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Boyfriend.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/data/Paths.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/replay/Replay.h"
#include "sourceQRV/scoring/HelperFunctions.h"
#include "sourceQRV/scoring/HitRules.h"

namespace game {

using vx::VxG;

namespace {

// Turns a frame's keys into hits and misses. keyShit reads the controls, tells the script, hits
// hold pieces under held keys, passes new presses to pressFrame, lets automaticHits play for
// botplay and finally updates the receptors. Hits end in goodNoteHit, which scores and removes the
// note, and misses in noteMiss; both refresh the accuracy. Lanes 0 to 3 are left, down, up and
// right, and index the arrays here.
constexpr std::array<const char*, 4> kDirections = {"left", "down", "up", "right"};
constexpr std::array<const char*, 4> kSing = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};

bool anyOf(const std::array<bool, 4>& flags) { return std::find(flags.begin(), flags.end(), true) != flags.end(); }

// A lane outside 0 to 3 counts as not set, which guards the array against odd note data.
bool laneFlag(const std::array<bool, 4>& flags, int lane) { return lane >= 0 && lane < 4 && flags[lane]; }

// Whether a replay record lists the note's time (to 2 decimals).
bool replayLists(const Replay& replay, double strumTime) {
    // goodNoteHit stores saveNotes through the same call with 2 decimals, which is what lets an
    // exact comparison of floats match.
    const double time = HelperFunctions::truncateFloat(strumTime, 2);
    const platform::Dynamic listed = replay.replay.get("songNotes");
    for (std::size_t i = 0; i < listed.size(); ++i)
        if (listed.at(i).asFloat() == time) return true;
    return false;
}

}  // namespace

void PlayState::keyShit() {
    std::array<bool, 4> held{}, pressed{};
    if (auto controls = this->controls()) {
        held = {controls->get_LEFT(), controls->get_DOWN(), controls->get_UP(), controls->get_RIGHT()};
        pressed = {controls->get_LEFT_P(), controls->get_DOWN_P(), controls->get_UP_P(), controls->get_RIGHT_P()};
    }
    // Runs before botplay clears the keys, so a script still hears real presses then.
    if (luaModchart)
        for (int lane = 0; lane < 4; ++lane)
            if (pressed[lane]) luaModchart->executeState("keyPressed", {std::string(kDirections[lane])});
    // With both arrays empty, the manual paths below do nothing and only automaticHits can hit
    // notes.
    if (GameSave::flag("botplay")) held = pressed = {};

    if (anyOf(held) && generatedMusic) {
        notes->forEachAlive([&](const Note::Ptr& note) {
            if (note->isSustainNote && note->canBeHit && note->mustPress && laneFlag(held, note->noteData))
                goodNoteHit(note);
        });
    }
    if (anyOf(pressed) && generatedMusic) pressFrame(pressed);
    automaticHits();

    // The limit is four steps, turned from milliseconds to seconds: a stepCrochet of 150 gives
    // 0.6. A held key keeps the singing pose.
    if (boyfriend && boyfriend->holdTimer > Conductor::stepCrochet * 4 * 0.001 && !anyOf(held)) {
        const std::string anim = boyfriend->currentAnimName();
        // The length test comes first because size() - 4 would wrap around on a shorter name.
        const bool missAnim = anim.size() >= 4 && anim.compare(anim.size() - 4, 4, "miss") == 0;
        if (anim.rfind("sing", 0) == 0 && !missAnim) boyfriend->playAnim("idle");
    }
    animateReceptors(pressed, held);
}

// Keeps one candidate per lane, the earliest hittable note, then hits those whose lane was
// pressed. `lanes` lists the lanes that have a candidate.
void PlayState::pressFrame(const std::array<bool, 4>& pressed) {
    if (boyfriend) boyfriend->holdTimer = 0;
    std::vector<Note::Ptr> candidates, duplicates;
    std::vector<int> lanes;
    notes->forEachAlive([&](const Note::Ptr& n) {
        if (!n->canBeHit || !n->mustPress || n->tooLate || n->wasGoodHit) return;
        if (std::find(lanes.begin(), lanes.end(), n->noteData) == lanes.end()) {
            candidates.push_back(n);
            lanes.push_back(n->noteData);
            return;
        }
        for (auto it = candidates.begin(); it != candidates.end(); ++it) {
            const Note::Ptr& c = *it;
            if (c->noteData != n->noteData) continue;
            // With a candidate at 1000 in the lane, a note at 1004 is a stacked duplicate, one at
            // 950 takes its place and one at 1200 waits for a later press.
            if (std::abs(n->strumTime - c->strumTime) < 10) {
                duplicates.push_back(n);
                break;
            }
            if (n->strumTime < c->strumTime) {
                // Erasing invalidates the iterator and the reference `c`, so the loop must end
                // right after the swap.
                candidates.erase(it);
                candidates.push_back(n);
                break;
            }
        }
    });
    // Done after the walk so that the group isn't changed during it. Duplicates vanish without
    // score or miss.
    for (const Note::Ptr& duplicate : duplicates) removeNote(duplicate);
    std::stable_sort(candidates.begin(), candidates.end(), [](const Note::Ptr& a, const Note::Ptr& b) {
        return platform::toInt32(a->strumTime - b->strumTime) < 0;
    });

    bool unmatched = false;
    for (int lane = 0; lane < 4; ++lane)
        if (pressed[lane] && std::find(lanes.begin(), lanes.end(), lane) == lanes.end()) unmatched = true;
    const bool ghost = GameSave::flag("ghost");
    // One press in a lane without a candidate spoils the whole frame: no note is hit, and with
    // ghost off each pressed lane counts a miss, even one that had a note.
    if (candidates.empty() || unmatched) {
        if (!ghost)
            for (int lane = 0; lane < 4; ++lane)
                if (pressed[lane]) noteMiss(lane);
    } else {
        for (const Note::Ptr& c : candidates) {
            if (!laneFlag(pressed, c->noteData)) continue;
            // goodNoteHit can take off one more, so a hit may lower the count by two.
            if (mashViolations != 0) --mashViolations;
            if (scoreTxt) scoreTxt->set_color(0xFFFFFFFF);
            goodNoteHit(c);
        }
    }
    // Reached with ghost on, when a stray press came while other lanes had notes. From zero, five
    // such frames raise the count to 5; the sixth costs a miss in lane 0 and turns the score red.
    if (unmatched && !candidates.empty() && ghost && !GameSave::flag("botplay")) {
        if (mashViolations > 4) {
            vx::trace("mash violations " + std::to_string(mashViolations));
            if (scoreTxt) scoreTxt->set_color(0xFFFF0000);
            noteMiss(0);
        } else {
            ++mashViolations;
        }
    }
}

void PlayState::automaticHits() {
    const bool downscroll = GameSave::flag("downscroll");
    const bool botplay = GameSave::flag("botplay");
    if (!botplay || !strumLine) return;
    notes->forEachAlive([&](const Note::Ptr& n) {
        // Downscroll notes travel down the screen and the others up, so the side that means "past
        // the line" flips.
        const bool passed = downscroll ? n->y > strumLine->y : n->y < strumLine->y;
        if (!passed || !n->mustPress || !(n->canBeHit || n->tooLate)) return;
        // In a replay only notes listed in the record are hit; the rest go by, and without a
        // record nothing is hit.
        if (loadRep && (!rep || !replayLists(*rep, n->strumTime))) return;
        goodNoteHit(n);
        if (boyfriend) boyfriend->holdTimer = n->sustainLength;
    });
}

// The rating is set first, so popUpScore receives a note already judged.
void PlayState::goodNoteHit(const Note::Ptr& note, bool keepViolations) {
    mashing = 0;
    note->rating = Ratings::CalculateRating(std::abs(note->strumTime - Conductor::songPosition));
    if (!note->isSustainNote) notesHitArray.insert(notesHitArray.begin(), platform::clock().epochMs());
    if (!keepViolations && mashViolations >= 1) --mashViolations;
    if (mashViolations < 0) mashViolations = 0;
    // Ends a repeated call for the same note before score, combo, script and removal. The steps
    // above have already run by then.
    if (note->wasGoodHit) return;

    if (!note->isSustainNote) {
        popUpScore(note);
        combo += 1;
    } else {
        // Hold pieces add to the accuracy total but not to the combo, and show no score popup.
        totalNotesHit += 1;
    }
    const int lane = note->noteData;
    if (boyfriend && lane >= 0 && lane < 4) boyfriend->playAnim(kSing[lane], true);
    if (luaModchart) luaModchart->executeState("playerOneSing", {lane, Conductor::songPosition});
    if (!loadRep && note->mustPress) saveNotes.push_back(HelperFunctions::truncateFloat(note->strumTime, 2));
    if (playerStrums)
        playerStrums->forEach([lane](const std::shared_ptr<vx::VxSprite>& receptor) {
            if (receptor->ID == std::abs(lane)) receptor->animation->play("confirm", true);
        });
    note->wasGoodHit = true;
    // Brings back the voices that notePass mutes when a note is let past.
    if (vocals) vocals->set_volume(1);
    removeNote(note);
    updateAccuracy();
}

void PlayState::noteMiss(int direction, const Note::Ptr& /*note*/) {
    if (boyfriend && boyfriend->stunned) return;
    // Needs a combo of at least 6, and a character that has the "sad" animation.
    if (combo > 5 && gf && gf->animOffsets.has("sad")) gf->playAnim("sad");
    applyHitRule(HitRules::miss());
    const int32_t missSound = VxG::random->int_(1, 3);  // the number is drawn before the volume
    VxG::sound->play(Paths::sound("missnote" + std::to_string(missSound)), VxG::random->float_(0.1, 0.2));
    // Gives names such as "singLEFTmiss"; keyShit knows the ending and doesn't cut this pose short
    // with "idle".
    if (boyfriend && direction >= 0 && direction < 4) boyfriend->playAnim(std::string(kSing[direction]) + "miss", true);
    if (luaModchart) luaModchart->executeState("playerOneMiss", {direction, Conductor::songPosition});
    updateAccuracy();
}

// Counts the player's notes that can be hit now, but reports 2 for a single one: 0, 1, 2, 3 become
// 0, 2, 2, 3. noteCheck compares `mashing` with it to decide whether the violations stay.
int PlayState::getKeyPresses(const Note::Ptr& /*note*/) {
    int possible = 0;
    notes->forEachAlive([&](const Note::Ptr& n) {
        if (n->canBeHit && n->mustPress && !n->tooLate) ++possible;
    });
    return possible == 1 ? 2 : possible;
}

void PlayState::noteCheck(const std::vector<bool>& pressed, const Note::Ptr& note) {
    note->rating = Ratings::CalculateRating(std::abs(note->strumTime - Conductor::songPosition));
    const int lane = note->noteData;
    if (lane >= 0 && static_cast<std::size_t>(lane) < pressed.size() && pressed[lane])
        goodNoteHit(note, mashing > getKeyPresses(note));
}

bool PlayState::NearlyEquals(double value1, double value2, double unimportantDifference) {
    // Both values are rounded to one decimal first, so 0.96 and 1.04 are equal. The test is
    // strict: a tolerance of 0 is never met.
    return std::abs(vx::VxMath::roundDecimal(value1, 1) - vx::VxMath::roundDecimal(value2, 1)) < unimportantDifference;
}

}  // namespace game
