/*
 * Checks a chart's numbers and throws at the first one out of bounds. The tempo is tested first
 * because the step length is divided from it, and that length then decides how many pieces each
 * hold adds to the running note count.
 */
#include "sourceQRV/chart/ChartLimits.h"

#include <cmath>
#include <string>

#include "platform/runtime/NumberText.h"
#include "sourceQRV/chart/ChartSong.h"
#include "sourceQRV/chart/Song.h"
#include "sourceQRV/chart/Tempo.h"

namespace game {

namespace {

[[noreturn]] void refuse(const ChartSong& song, const std::string& what) {
    throw ChartError("Chart \"" + song.song() + "\" is refused: " + what);
}

std::string number(double value) { return platform::numberText(value); }

}  // namespace

bool isUsableSpeed(double speed) { return std::isfinite(speed) && std::fabs(speed) <= ChartLimits::kMaxSpeed; }

std::size_t holdPieces(double sustainLength, double stepCrochet) {
    const double pieces = std::floor(sustainLength / stepCrochet);
    // Written as a negation so that NaN, which fails every comparison, also gives 0.
    if (!(pieces >= 1)) return 0;
    // Capped before the cast, since converting a double too large for size_t is undefined.
    const double most = static_cast<double>(ChartLimits::kMaxNotes) + 1;
    return static_cast<std::size_t>(pieces < most ? pieces : most);
}

void checkChartLimits(const ChartSong& song) {
    if (!isUsableBpm(song.bpm())) refuse(song, "bpm " + number(song.bpm()) + "; " + usableTempoText());
    if (!isUsableSpeed(song.speed()))
        refuse(song, "speed " + number(song.speed()) + "; the limit is " + number(ChartLimits::kMaxSpeed));
    const std::size_t sections = song.sectionCount();
    if (sections > ChartLimits::kMaxSections)
        refuse(song, std::to_string(sections) + " sections; the limit is " + std::to_string(ChartLimits::kMaxSections));
    // At 150 bpm a step is 100 ms, so a 450 ms hold adds 4 pieces and counts as 5.
    const double stepCrochet = 60000 / song.bpm() / 4;
    std::size_t notes = 0;
    for (std::size_t s = 0; s < sections; ++s) {
        const ChartSection section = song.section(s);
        const std::string where = "section " + std::to_string(s);
        // Read as a double so the bound is tested before any narrowing to int.
        const double steps = section.record.get("lengthInSteps").asFloat();
        if (!(std::fabs(steps) <= ChartLimits::kMaxSectionSteps))
            refuse(song, where + " has " + number(steps) + " steps; the limit is " +
                             number(ChartLimits::kMaxSectionSteps));
        const platform::Dynamic entries = section.sectionNotes();
        for (std::size_t n = 0; n < entries.size(); ++n) {
            const platform::Dynamic entry = entries.at(n);
            const double time = entry.at(0).asFloat();
            const double sustain = entry.at(2).asFloat();
            if (!std::isfinite(time) || !std::isfinite(sustain))
                refuse(song, where + " has a note at " + number(time) + " ms held " + number(sustain) +
                                 " ms; both must be finite");
            notes += 1 + holdPieces(sustain, stepCrochet);
            // Tested after each note, so the sum stays far from overflow.
            if (notes > ChartLimits::kMaxNotes)
                refuse(song, "more than " + std::to_string(ChartLimits::kMaxNotes) +
                                 " notes and hold pieces (by section " + std::to_string(s) + ")");
        }
    }
}

}  // namespace game
