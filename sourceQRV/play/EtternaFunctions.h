#pragma once
#include <cstdint>

namespace game {

// The accuracy curve of the "Complex" accuracy mode and counters over a chart.
class EtternaFunctions {
public:
    static constexpr double a1 = 0.254829592;
    static constexpr double a2 = -0.284496736;
    static constexpr double a3 = 1.421413741;
    static constexpr double a4 = -1.453152027;
    static constexpr double a5 = 1.061405429;
    static constexpr double p = 0.3275911;

    // Weight of a hit from 1 down to -5.5 for a timing difference (ms, not negative).
    static double wife3(double maxms, double ts);
    // Abramowitz and Stegun 7.1.26.
    static double erf(double x);

    // Counters over the chart being played (PlayState::SONG); 0 without one.
    // Note entries whose lane is at most 0.
    static int32_t getNotes();
    // Note entries whose lane is above 0; traces each section and entry.
    static int32_t getHolds();
    static int32_t getMapMaxScore();
};

}  // namespace game
