/*
 * Walks every note of a chart, keeps one tally for bad lanes and one for negative times, and joins
 * the two into a single message. The chart itself is only read.
 */
#include "sourceQRV/chart/StrayNotes.h"

#include <cmath>
#include <cstddef>

#include "platform/runtime/NumberText.h"
#include "sourceQRV/chart/ChartSong.h"

namespace game {

namespace {

// A tally that remembers the place of its first note only, which keeps the message short however
// many follow.
struct Stray {
    std::size_t count = 0;
    std::string first;

    void add(std::size_t section, std::size_t note, const std::string& what) {
        if (count++ == 0)
            first = "the first: section " + std::to_string(section) + ", note " + std::to_string(note) + ", " + what;
    }
    std::string text(const char* said) const {
        return std::to_string(count) + (count == 1 ? " note " : " notes ") + said + " (" + first + ")";
    }
};

// Lanes 0 and 7 pass, while 3.5 and 8 fail. NaN fails the comparisons too.
bool inALane(const platform::Dynamic& lane) {
    if (!lane.isNumber()) return false;
    const double number = lane.asFloat();
    return number >= 0 && number <= 7 && number == std::floor(number);
}

}  // namespace

// Section and note numbers count from 0. A note with lane 9 at -5 ms enters both tallies, and the
// two parts are joined by " and ".
std::string strayNotesText(const ChartSong& song) {
    Stray lanes, early;
    for (std::size_t s = 0; s < song.sectionCount(); ++s) {
        const platform::Dynamic entries = song.section(s).sectionNotes();
        for (std::size_t n = 0; n < entries.size(); ++n) {
            const platform::Dynamic entry = entries.at(n);
            const platform::Dynamic lane = entry.at(1);
            if (!inALane(lane))
                lanes.add(s, n, lane.isNumber() ? "lane " + platform::numberText(lane.asFloat()) : "no lane number");
            if (const double time = entry.at(0).asFloat(); time < 0)
                early.add(s, n, "at " + platform::numberText(time) + " ms");
        }
    }
    std::string text;
    if (lanes.count) text = lanes.text("in no lane from 0 to 7");
    if (early.count) text += (text.empty() ? "" : " and ") + early.text("at a negative time, played at the start");
    return text;
}

}  // namespace game
