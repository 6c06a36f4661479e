/*
 * Builds a whole song chart in memory from a list of times and lanes, so a test can state its
 * timing in plain numbers.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Dynamic.h"
#include "sourceQRV/chart/Section.h"
#include "sourceQRV/chart/Song.h"

namespace game::test {

struct ChartNote {
    double time;
    int lane;
    // With the default, {1500, 0} is a note without a held tail.
    double sustain = 0;
};

// A one-section chart of the player's notes at 100 bpm (150 ms steps) over the
// instrumental of "Tutorial", without vocals.
inline ChartSong scriptedChart(const std::vector<ChartNote>& notes, double speed = 1) {
    auto section = Section::create();
    section.set("mustHitSection", true);
    auto entries = platform::Dynamic::array();
    // Each note becomes an array in the fixed order time, lane, sustain; an empty list gives a
    // section without notes.
    for (const ChartNote& n : notes) {
        auto entry = platform::Dynamic::array();
        entry.push(n.time);
        entry.push(n.lane);
        entry.push(n.sustain);
        entries.push(entry);
    }
    section.set("sectionNotes", entries);
    auto sections = platform::Dynamic::array();
    sections.push(section);
    ChartSong chart = Song::create("Tutorial", sections, 100);
    chart.record.set("needsVoices", false);
    chart.record.set("speed", speed);
    chart.record.set("validScore", true);
    return chart;
}

}  // namespace game::test
