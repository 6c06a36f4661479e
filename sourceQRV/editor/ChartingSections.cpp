/*
 * Does the arithmetic on chart sections: when a section starts, which step the music is at, and
 * how notes change when sections are copied, swapped, cleared or shifted in time. curSection is
 * the shared cursor; the editing methods change the section records first and then redraw with
 * updateGrid. Note times count from the start of the song, so putting a note into another section
 * also means changing its time. sectionStartTime and shiftNotes both take a section to be four
 * beats long.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/Conductor.h"
#include "sourceQRV/chart/Tempo.h"
#include "sourceQRV/editor/ChartingState.h"

namespace game {

using vx::VxG;
using platform::Dynamic;

// Adds four beats for each section before curSection, at the tempo in force there. With a song bpm
// of 120 and a change to 60 in section 1, section 3 starts at 2000 + 4000 + 4000 = 10000 ms. A
// change with an unusable bpm leaves the earlier tempo standing.
double ChartingState::sectionStartTime() const {
    double tempo = _song->bpm();
    double time = 0;
    const int32_t count = std::min(curSection, int32_t(_song->sectionCount()));
    for (int32_t i = 0; i < count; ++i) {
        const ChartSection section = _song->section(std::size_t(i));
        if (section.changeBPM() && isUsableBpm(section.bpm())) tempo = section.bpm();
        time += 4 * 60000 / tempo;
    }
    return time;
}

int32_t ChartingState::recalculateSteps() {
    BpmChange last;
    const double position = musicTime();
    // The last match wins, so bpmChangeMap has to be in time order. With a change at 4000 whose
    // stepTime is 32, a stepCrochet of 125 and the music at 4300, the step is 32 + 2 = 34.
    for (const BpmChange& change : Conductor::bpmChangeMap)
        if (position > change.songTime) last = change;
    curStep = last.stepTime + platform::toInt32(std::floor((position - last.songTime) / Conductor::stepCrochet));
    updateBeat();
    return curStep;
}

void ChartingState::addSection(int32_t lengthInSteps) {
    Dynamic section = newSection(lengthInSteps, true, false);
    _song->notes().push(section);
}

ChartingState::Record ChartingState::newSection(int32_t lengthInSteps, bool mustHitSection, bool altAnim) const {
    Dynamic section = Dynamic::record();
    section.set("lengthInSteps", lengthInSteps);
    section.set("bpm", _song->bpm());
    section.set("changeBPM", false);
    section.set("mustHitSection", mustHitSection);
    section.set("sectionNotes", Dynamic::array());
    section.set("typeOfSection", 0);
    section.set("altAnim", altAnim);
    return section;
}

void ChartingState::changeSection(int32_t sec, bool updateMusic) {
    vx::trace("changing section" + std::to_string(sec));
    // An index out of range leaves curSection and the music as they are.
    if (sec < 0 || std::size_t(sec) >= _song->sectionCount()) {
        vx::trace("bro wtf I AM NULL");
        return;
    }
    vx::trace("naw im not null");
    curSection = sec;
    updateGrid();
    if (updateMusic) {
        pauseTracks();
        setTrackTime(sectionStartTime());
        updateCurStep();
    }
    updateGrid();
    updateSectionUI();
}

void ChartingState::resetSection(bool songBeginning) {
    updateGrid();
    pauseTracks();
    double position = sectionStartTime();
    if (songBeginning) {
        position = 0;
        curSection = 0;
    }
    setTrackTime(position);
    updateCurStep();
    updateGrid();
    updateSectionUI();
}

void ChartingState::copySection(int32_t n) {
    // A section too early to look back n places moves the target up instead: curSection 5 with n 2
    // copies 3 into 5, but curSection 1 with n 3 copies 0 into 3.
    const int32_t target = std::max(curSection, n);
    const int32_t source = target - n;
    const int32_t count = int32_t(_song->sectionCount());
    if (target >= count || source < 0 || source >= count) {
        vx::trace("No section " + std::to_string(target >= count ? target : source) + " to copy");
        return;
    }
    const Dynamic targetSection = _song->notes().at(std::size_t(target));
    const double shift = Conductor::stepCrochet * (targetSection.get("lengthInSteps").asFloat() * n);
    const Dynamic from = _song->notes().at(std::size_t(source)).get("sectionNotes");
    // Counted before the loop: with n 0 both handles are one array, and the pushes would otherwise
    // keep the loop running.
    const std::size_t held = from.size();
    Dynamic into = targetSection.get("sectionNotes");
    for (std::size_t i = 0; i < held; ++i) {
        const Dynamic note = from.at(i);
        into.push(Dynamic::array({Dynamic(note.at(0).asFloat() + shift), note.at(1), note.at(2)}));
    }
    updateGrid();
}

void ChartingState::clearSection() {
    currentSection().set("sectionNotes", Dynamic::array());
    updateGrid();
}

void ChartingState::swapSection() {
    auto records = currentSection().get("sectionNotes").arrayRef();
    if (!records) return;
    for (std::size_t i = 0; i < records->size(); ++i) {
        const Dynamic note = (*records)[i];
        // Moves the note to the other half of the eight lanes: 1 becomes 5, and 6 becomes 10,
        // which wraps to 2.
        const int32_t lane = platform::intMod(platform::toInt32(note.at(1).asFloat()) + 4, 8);
        (*records)[i] = Dynamic::array({Dynamic(platform::toInt32(note.at(0).asFloat())), Dynamic(lane),
                                        Dynamic(platform::toInt32(note.at(2).asFloat()))});
        updateGrid();
    }
}

// The sections stay in place with their settings; just their notes are replaced by empty arrays.
void ChartingState::resetChart() {
    const Dynamic sections = _song->notes();
    for (std::size_t i = 0; i < sections.size(); ++i) sections.at(i).set("sectionNotes", Dynamic::array());
    resetSection(true);
}

void ChartingState::shiftNotes(int32_t measures, int32_t steps, int32_t ms) {
    const double beat = 60000 / _song->bpm();
    // At a bpm of 120 a beat is 500 ms, so one section and two steps give (4 + 0.5) * 500 = 2250
    // ms; added comes to 1.125 and is cut to 1.
    const double shift = (measures * 4 + steps * 0.25) * beat + ms;
    const int32_t added = platform::toInt32(shift / beat * 0.25);
    vx::trace(platform::numberText(shift));
    vx::trace(std::to_string(added));

    Dynamic sections = Dynamic::array();
    if (shift > 0 && added >= 1)
        for (int32_t i = 0; i < added; ++i) sections.push(newSection());
    const Dynamic old = _song->notes();
    for (std::size_t d = 0; d < old.size(); ++d) {
        const Dynamic section = old.at(d);
        const Dynamic mustHit = section.get("mustHitSection"), alt = section.get("altAnim");
        sections.push(newSection(16, mustHit.isNull() ? false : mustHit.asBool(), alt.isNull() ? true : alt.asBool()));
    }
    for (std::size_t d = 0; d < old.size(); ++d) {
        const Dynamic section = old.at(d);
        // With a negative shift several old sections can land on 0, and the flags of the last one
        // stay.
        const std::size_t target = std::size_t(std::max(int32_t(d) + added, 0));
        if (target < sections.size()) {
            sections.at(target).set("mustHitSection", section.get("mustHitSection").asBool());
            sections.at(target).set("altAnim", section.get("altAnim").asBool());
        }
        const Dynamic notes = section.get("sectionNotes");
        for (std::size_t i = 0; i < notes.size(); ++i) {
            Dynamic note = notes.at(i);
            const double time = std::max(note.at(0).asFloat() + shift, 0.0);
            // The record is changed in place and then moved over, so a selected note stays the
            // same record with its new time.
            note.arrayRef()->at(0) = Dynamic(time);
            // A note past the last section gets sections appended up to its own.
            const std::size_t index = std::size_t(std::max(0, platform::toInt32(std::floor(time / 4 / beat))));
            while (sections.size() <= index) sections.push(newSection());
            sections.at(index).get("sectionNotes").push(note);
        }
    }
    // The chart keeps at least one section, which also gives clamp below an upper bound that is
    // not under its lower one.
    if (sections.size() == 0) sections.push(newSection());
    _song->record.set("notes", sections);
    curSection = std::clamp(curSection, 0, int32_t(sections.size()) - 1);
    updateGrid();
    updateSectionUI();
    updateNoteUI();
}

}  // namespace game
