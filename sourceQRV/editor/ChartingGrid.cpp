/*
 * Draws the current section as a grid of notes and turns mouse presses into chart edits. The
 * sectionNotes records are the data; the sprites in curRenderedNotes and curRenderedSustains are
 * thrown away and rebuilt from them by updateGrid after an edit. handleMouse picks between adding,
 * selecting and deleting, and a sprite is traced back to its record by equal time and lane. A
 * record holds time, lane and sustain length in that order, and curSelectedNote shares the chart's
 * own record, so a change made through it reaches the chart.
 */
#include <cmath>

#include "engine/addons/VxGridOverlay.h"
#include "engine/core/VxG.h"
#include "engine/core/VxKey.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/math/VxMath.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "platform/runtime/IntMath.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/characters/HealthIcon.h"
#include "sourceQRV/editor/ChartingState.h"

namespace game {

using platform::Dynamic;
using vx::VxG;

namespace {

double recordTime(const Dynamic& record) { return record.at(0).asFloat(); }
int recordLane(const Dynamic& record) { return platform::toInt32(record.at(1).asFloat()); }

// Whether a record is the one a rendered note stands for: same time, same full lane.
bool sameNote(const Dynamic& record, const EditorNote& note) {
    return recordTime(record) == note.time && recordLane(record) == note.lane;
}

template <class Group>
void empty(Group& group) {
    while (group.length > 0) {
        // A copy: the group's own slot is gone once removed.
        auto first = group.members->front();
        group.remove(first, true);
    }
}

}  // namespace

std::shared_ptr<vx::VxSprite> ChartingState::solidSprite(double x, double y, int width, int height, uint32_t color) {
    auto sprite = vx::VxSprite::create<vx::VxSprite>(x, y);
    sprite->makeGraphic(width, height, color);
    return sprite;
}

// At least 1, so a stored length of 0 still gives a grid one row high and keeps the span that
// updateGrid passes to fmod from being zero on that account.
int32_t ChartingState::sectionSteps() const { return std::max(1, currentSection().get("lengthInSteps").asInt()); }

// Sixteen steps cover the grid's full height: with a stepCrochet of 125, 2000 ms span it and a
// strumTime of 500 lands a quarter of the way down. Times here count from the start of the
// section, not of the song.
double ChartingState::getYfromStrum(double strumTime) const {
    return vx::VxMath::remapToRange(strumTime, 0, 16 * Conductor::stepCrochet, gridBG->y,
                                    gridBG->y + gridBG->get_height());
}

// Inverse of getYfromStrum; addNote adds sectionStartTime() to turn the result into a song time.
double ChartingState::getStrumTime(double y) const {
    return vx::VxMath::remapToRange(y, gridBG->y, gridBG->y + gridBG->get_height(), 0, 16 * Conductor::stepCrochet);
}

void ChartingState::updateGrid() {
    remove(gridBG);
    gridBG = vx::VxGridOverlay::create(GRID_SIZE, GRID_SIZE, GRID_SIZE * 8, GRID_SIZE * sectionSteps());
    add(gridBG);
    remove(gridBlackLine);
    gridBlackLine =
        solidSprite(gridBG->x + gridBG->get_width() / 2, 0, 2, platform::toInt32(gridBG->get_height()), 0xFF000000);
    add(gridBlackLine);

    empty(*curRenderedNotes);
    empty(*curRenderedSustains);

    const ChartSection section(currentSection());
    if (section.changeBPM() && section.bpm() > 0) {
        Conductor::changeBPM(section.bpm());
    } else {
        // A section without its own tempo takes the last change before it, or the song's bpm if
        // there was none.
        double tempo = _song->bpm();
        for (int32_t i = 0; i < curSection; ++i)
            if (_song->section(std::size_t(i)).changeBPM()) tempo = _song->section(std::size_t(i)).bpm();
        Conductor::changeBPM(tempo);
    }

    // Read after changeBPM above, since stepCrochet follows the tempo in force.
    const double span = Conductor::stepCrochet * sectionSteps();
    const double start = sectionStartTime();
    const Dynamic notes = section.sectionNotes();
    for (std::size_t i = 0; i < notes.size(); ++i) {
        const Dynamic record = notes.at(i);
        auto note = vx::VxSprite::create<EditorNote>(recordTime(record), recordLane(record));
        note->sustainLength = record.at(2).asFloat();
        note->setGraphicSize(GRID_SIZE, GRID_SIZE);
        note->updateHitbox();
        note->set_x(std::floor(double(note->lane) * GRID_SIZE));
        // Song time is made relative to the section and wrapped into it: with a start of 2000 and
        // a span of 2000, a note at 2500 is placed at 500.
        note->set_y(std::floor(getYfromStrum(std::fmod(note->time - start, span))));
        // The old sprites were emptied out above, so lastNote is pointed at the new one for the
        // selected record.
        if (!curSelectedNote.isNull() && sameNote(curSelectedNote, *note)) lastNote = note;
        curRenderedNotes->add(note);
        if (note->sustainLength > 0) {
            // A sustain of 500 in a span of 2000 gets a bar a quarter of the grid high, starting
            // one cell below the top of its note.
            const double height = vx::VxMath::remapToRange(note->sustainLength, 0, span, 0, gridBG->get_height());
            curRenderedSustains->add(solidSprite(note->x + GRID_SIZE / 2.0, note->y + GRID_SIZE, 8,
                                                 platform::toInt32(std::floor(height)), 0xFFFFFFFF));
        }
    }
}

void ChartingState::addNote(const EditorNote::Ptr& note) {
    Dynamic record;
    if (note) {
        record = Dynamic::array({Dynamic(note->time), Dynamic(note->lane), Dynamic(note->sustainLength)});
    } else {
        const double time = getStrumTime(dummyArrow->y) + sectionStartTime();
        const int lane = platform::toInt32(std::floor(VxG::mouse->x / double(GRID_SIZE)));
        record = Dynamic::array({Dynamic(time), Dynamic(lane), Dynamic(0)});
    }
    Dynamic notes = currentSection().get("sectionNotes");
    notes.push(record);
    curSelectedNote = record;
    updateGrid();
    updateNoteUI();
    autosaveSong();
}

// Erases every record with the same time and lane, so stacked duplicates go together.
void ChartingState::deleteNote(const EditorNote::Ptr& note) {
    lastNote = note;
    auto records = currentSection().get("sectionNotes").arrayRef();
    if (records) std::erase_if(*records, [&](const Dynamic& record) { return sameNote(record, *note); });
    updateGrid();
}

// With duplicates the last match wins, as the loop does not stop at the first.
void ChartingState::selectNote(const EditorNote::Ptr& note) {
    const Dynamic notes = currentSection().get("sectionNotes");
    for (std::size_t i = 0; i < notes.size(); ++i)
        if (sameNote(notes.at(i), *note)) curSelectedNote = notes.at(i);
    updateGrid();
    updateNoteUI();
}

// The result stops at 0: a sustain of 100 with an amount of -150 gives 0. With no selection, or a
// record without a third element, the chart is left alone.
void ChartingState::changeNoteSustain(double amount) {
    if (!curSelectedNote.isNull() && curSelectedNote.size() > 2) {
        auto elements = curSelectedNote.arrayRef();
        (*elements)[2] = Dynamic(std::max(curSelectedNote.at(2).asFloat() + amount, 0.0));
    }
    updateNoteUI();
    updateGrid();
}

void ChartingState::updateHeads() {
    // The check box may not exist yet; the section then counts as not mustHit and player2 is shown
    // on the left.
    const bool mustHit = check_mustHitSection && check_mustHitSection->checked;
    leftIcon->animation->play(mustHit ? _song->player1() : _song->player2());
    rightIcon->animation->play(mustHit ? _song->player2() : _song->player1());
}

void ChartingState::handleMouse() {
    auto& mouse = *VxG::mouse;
    const bool inGrid = mouse.x > gridBG->x && mouse.x < gridBG->x + gridBG->get_width() && mouse.y > gridBG->y &&
                        mouse.y < gridBG->y + double(GRID_SIZE) * sectionSteps();
    if (mouse.get_justPressed()) {
        if (mouse.overlaps(curRenderedNotes)) {
            const bool control = VxG::keys->pressed.check(vx::VxKey::CONTROL);
            // Each call rebuilds the group; the walk goes on by index over the new one.
            for (int32_t i = 0; i < curRenderedNotes->length; ++i) {
                auto note = curRenderedNotes->members->at(std::size_t(i));
                if (!note || !mouse.overlaps(note)) continue;
                if (control)
                    selectNote(note);
                else
                    deleteNote(note);
            }
        } else if (inGrid) {
            addNote();
        }
    }
    if (inGrid) {
        // Snapped to the top left corner of a cell by rounding down to a multiple of GRID_SIZE.
        // Shift keeps the exact y, for notes that fall between steps.
        dummyArrow->set_x(std::floor(mouse.x / double(GRID_SIZE)) * GRID_SIZE);
        dummyArrow->set_y(VxG::keys->pressed.check(vx::VxKey::SHIFT)
                              ? double(mouse.y)
                              : std::floor(mouse.y / double(GRID_SIZE)) * GRID_SIZE);
    }
}

}  // namespace game
