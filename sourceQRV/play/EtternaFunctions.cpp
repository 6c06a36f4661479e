/*
 * Computes the score weight of a hit from its timing error, and counts the entries of the current
 * chart. wife3() uses erf() for the middle part of its curve. The counters share walkChart(),
 * which visits the sections in order and hands each entry to a callback with its lane.
 */
#include "sourceQRV/play/EtternaFunctions.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/Json.h"
#include "sourceQRV/chart/ChartSong.h"
#include "sourceQRV/play/PlayState.h"

namespace game {

namespace {

// Calls `onSection(section)` for every section of the chart being played and
// `onEntry(entry, lane)` for each of its note entries; an entry without a second element
// is in lane 0.
template <class OnSection, class OnEntry>
void walkChart(OnSection onSection, OnEntry onEntry) {
    // The local pointer keeps the chart alive during the walk. A null one ends the loop before the
    // first section.
    const std::shared_ptr<ChartSong> song = PlayState::SONG;
    for (std::size_t s = 0; song && s < song->sectionCount(); ++s) {
        ChartSection section = song->section(s);
        onSection(section);
        platform::Dynamic notes = section.sectionNotes();
        for (std::size_t n = 0; n < notes.size(); ++n) onEntry(notes.at(n), notes.at(n).at(1).asInt());
    }
}

}  // namespace

// With ts = 1, up to 5 ms gives 1, 65 ms gives about 0, 122.5 ms gives -2.75, and 180 ms or more
// gives -5.5. Between 5 and 65 ms the weight falls along erf().
double EtternaFunctions::wife3(double maxms, double ts) {
    const double maxPoints = 1;
    const double missWeight = -5.5;
    const double ridic = 5 * ts;
    const double zero = 65 * std::pow(ts, 0.75);
    const double dev = 22.7 * std::pow(ts, 0.75);
    const double maxBooEnd = 180 * ts;
    if (maxms <= ridic) return maxPoints;
    if (maxms <= zero) return maxPoints * erf((zero - maxms) / dev);
    if (maxms <= maxBooEnd) return (maxms - zero) * missWeight / (maxBooEnd - zero);
    return missWeight;
}

double EtternaFunctions::erf(double x) {
    double t = 1 / (1 + p * std::fabs(x));
    double y = 1 - t * (a1 + t * (a2 + t * (a3 + t * (a4 + t * a5)))) * std::exp(-x * x);
    // The polynomial is evaluated for the absolute value of x, and the sign is restored here
    // because erf is odd.
    return x < 0 ? -y : y;
}

int32_t EtternaFunctions::getNotes() {
    int32_t count = 0;
    walkChart([](const ChartSection&) {}, [&](const platform::Dynamic&, int32_t lane) { count += lane <= 0; });
    return count;
}

int32_t EtternaFunctions::getHolds() {
    int32_t count = 0;
    walkChart([](const ChartSection& section) { vx::trace(platform::writeJson(section.record)); },
              [&](const platform::Dynamic& entry, int32_t lane) {
                  vx::trace(platform::writeJson(entry));
                  count += lane > 0;
              });
    return count;
}

// Only entries counted by getNotes() matter: 4 of them give 1400, and those in lanes above 0 add
// nothing.
int32_t EtternaFunctions::getMapMaxScore() { return platform::wrapMul(getNotes(), 350); }

}  // namespace game
