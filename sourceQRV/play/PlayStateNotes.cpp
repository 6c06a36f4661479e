// Notes on their way: scrolling, clipping hold pieces, the opponent's hits and passed notes.
#include <cmath>
#include <cstdlib>

#include "engine/math/VxMath.h"
#include "engine/math/VxRect.h"
#include "engine/sound/VxSound.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/Character.h"
#include "sourceQRV/data/GameSave.h"
#include "sourceQRV/play/PlayState.h"
#include "sourceQRV/play/stages/Stages.h"
#include "sourceQRV/scoring/HitRules.h"

namespace game {

namespace {

// Carries notes from their approach to their end. notePass places a note by its distance in time
// from the receptor, has clipHoldPiece trim hold pieces, then either plays the opponent's hit, or
// copies the receptor's look and deals with a player note that came too late. Finished notes leave
// through removeNote. animateReceptors is separate: keyShit calls it with the frame's keys.
constexpr double kHalfLane = Note::swagWidth / 2;
constexpr std::array<const char*, 4> kSing = {"singLEFT", "singDOWN", "singUP", "singRIGHT"};

std::shared_ptr<vx::VxSprite> memberAt(const std::shared_ptr<PlayState::SpriteGroup>& group, int index) {
    // A missing group or a lane outside it gives null, which callers take as "no receptor" and
    // skip the step.
    if (!group || index < 0 || static_cast<std::size_t>(index) >= group->members->size()) return nullptr;
    return group->members->at(index);
}

// Centres a receptor; a "confirm" off the school stages sits 13 px further up-left.
void settleReceptor(vx::VxSprite& receptor) {
    // Resets the offset before the shift, so repeated calls don't push the receptor further each
    // frame.
    receptor.centerOffsets();
    const auto name = receptor.animation->get_name();
    if (name && *name == "confirm" && !stages::pixelStage()) {
        receptor.offset->set(receptor.offset->x() - 13, receptor.offset->y() - 13);
    }
}

}  // namespace

// Killing the note first makes walks over living notes pass it by; destroying comes last, once the
// group no longer holds it. Callers shouldn't draw or move the note afterwards.
void PlayState::removeNote(const Note::Ptr& note) {
    note->kill();
    notes->remove(note, true);
    note->destroy();
}

void PlayState::clipHoldPiece(Note& note, const vx::VxSprite& opponentReceptor) {
    // A hold piece must have a previous note, whose hit state and height are used below.
    auto prev = note.get_prevNote();
    // Clipping is allowed for the opponent's pieces, for hit ones, and for those following a hit
    // note while not yet hittable themselves. A hold the player missed stays whole as it crosses
    // the line.
    const bool released = !note.mustPress || note.wasGoodHit || (prev->wasGoodHit && !note.canBeHit);
    const bool botplay = GameSave::flag("botplay");
    const double sy = note.scale->y();
    if (GameSave::flag("downscroll")) {
        const auto name = note.animation->get_name();
        const bool isEnd = name && name->size() >= 3 && name->compare(name->size() - 3, 3, "end") == 0;
        note.set_y(note.y + (isEnd ? prev->get_height() : note.get_height() / 2));
        if (botplay || (released && note.y - note.offset->y() * sy + note.get_height() >= strumLine->y + kHalfLane)) {
            // The rectangle is in unscaled frame pixels, hence the division by the scale. With the
            // receptor's middle at 600, the note at 570 and a scale of 1.5, the height is 20; in a
            // frame 44 high, the rectangle starts at 24.
            auto rect = vx::VxRect::get(0, 0, note.frameWidth * 2, note.frameHeight * 2);
            rect->height = (opponentReceptor.y + kHalfLane - note.y) / sy;
            rect->y = note.frameHeight - rect->height;
            note.set_clipRect(rect);
        }
    } else {
        note.set_y(note.y - note.get_height() / 2);
        if (botplay || (released && note.y + note.offset->y() * sy <= strumLine->y + kHalfLane)) {
            auto rect = vx::VxRect::get(0, 0, note.get_width() / note.scale->x(), note.get_height() / sy);
            // Cuts from the top here: with the middle at 100, the note at 70 and a scale of 1.5,
            // the first 20 rows go, and a frame 44 high keeps 24.
            rect->y = (opponentReceptor.y + kHalfLane - note.y) / sy;
            rect->height -= rect->y;
            note.set_clipRect(rect);
        }
    }
}

void PlayState::notePass(const Note::Ptr& note) {
    if (note->tooLate) {
        note->active = false;
        note->set_visible(false);
    } else {
        note->set_visible(true);
        note->active = true;
    }
    const int lane = static_cast<int>(std::floor(std::abs(note->noteData)));
    const double d = Conductor::songPosition - note->strumTime;
    if (!note->modifiedByLua) {
        auto receptor = memberAt(note->mustPress ? playerStrums : strumLineNotes, lane);
        if (receptor) {
            const double speed = vx::VxMath::roundDecimal(noteSpeed(), 2);
            // Negative before the note is due: 1000 ms early at speed 2 gives -900, which puts the
            // note 900 below the receptor, or 900 above it with downscroll.
            const double shift = 0.45 * d * speed;
            note->set_y(GameSave::flag("downscroll") ? receptor->y + shift : receptor->y - shift);
            auto opponent = memberAt(strumLineNotes, lane);
            if (note->isSustainNote && opponent) clipHoldPiece(*note, *opponent);
        }
    }

    // An opponent's note marked as hit is played out here, once, since it is removed at the end of
    // the block.
    if (!note->mustPress && note->wasGoodHit) {
        if (SONG->song() != "Tutorial") camZooming = true;
        const auto section = sectionOfStep();
        const std::string suffix = section && section->altAnim() ? "-alt" : "";
        if (lane < 4 && dad) dad->playAnim(std::string(kSing[lane]) + suffix, true);
        if (GameSave::flag("cpuStrums") && cpuStrums)
            cpuStrums->forEach([lane](const std::shared_ptr<vx::VxSprite>& receptor) {
                if (receptor->ID == lane) receptor->animation->play("confirm", true);
                settleReceptor(*receptor);
            });
        // The opponent's direction goes to the script as a float, the player's as an integer.
        if (luaModchart) luaModchart->executeState("playerTwoSing", {double(lane), Conductor::songPosition});
        if (dad) dad->holdTimer = 0;
        if (SONG->needsVoices() && vocals) vocals->set_volume(1);
        note->active = false;
        removeNote(note);
        // The note is destroyed by now, so the steps below must not touch it.
        return;
    }

    // Stays null for notes a script has modified, so they keep their own position, angle and
    // alpha.
    std::shared_ptr<vx::VxSprite> follow;
    if (note->mustPress && !note->modifiedByLua)
        follow = memberAt(playerStrums, lane);
    else if (!note->wasGoodHit && !note->modifiedByLua)
        follow = memberAt(strumLineNotes, lane);
    if (follow) {
        note->set_visible(follow->visible);
        note->set_x(follow->x);
        if (!note->isSustainNote) note->set_angle(follow->angle);
        note->set_alpha(follow->alpha);
    }
    // With a receptor followed, x was reset just above, so the shift doesn't add up from frame to
    // frame.
    if (note->isSustainNote) note->set_x(note->x + note->get_width() / 2 + 17);

    if (note->mustPress && note->tooLate) {
        // A hold piece that was already hit leaves without penalty. Otherwise the voices go silent
        // until a later hit restores them, and noteMiss follows only if theFunne is set.
        if (!(note->isSustainNote && note->wasGoodHit)) {
            applyHitRule(HitRules::letPast());
            if (vocals) vocals->set_volume(0);
            if (theFunne) noteMiss(note->noteData, note);
        }
        note->active = false;
        note->set_visible(false);
        removeNote(note);
    }
}

void PlayState::animateReceptors(const std::array<bool, 4>& pressed, const std::array<bool, 4>& held) {
    if (!playerStrums) return;
    playerStrums->forEach([&](const std::shared_ptr<vx::VxSprite>& receptor) {
        const int lane = receptor->ID;
        const bool inRange = lane >= 0 && lane < 4;
        const auto name = receptor->animation->get_name();
        // A receptor showing "confirm" keeps it when pressed, so the press doesn't hide a hit made
        // in the same frame.
        if (inRange && pressed[lane] && !(name && *name == "confirm")) receptor->animation->play("pressed");
        if (!inRange || !held[lane]) receptor->animation->play("static");
        // Comes after the animation changes, because the offset depends on which one is playing.
        settleReceptor(*receptor);
    });
}

}  // namespace game
