#pragma once
#include <cstddef>
#include <cstdint>

namespace game {

class ChartSong;

// Bounds on what a chart may ask for, far above what a played chart needs, so that no
// number in a chart file can make the song screen build without end.
struct ChartLimits {
    // Bytes of a chart file (the densest chart of this size parses in about 0.3 s and 140 MB).
    static constexpr std::uint64_t kMaxFileBytes = 4u << 20;
    static constexpr std::size_t kMaxSections = 10000;
    // Steps of one section, either way (16 in a played chart).
    static constexpr double kMaxSectionSteps = 1024;
    // Notes the song screen makes: every note and every piece of its hold.
    static constexpr std::size_t kMaxNotes = 50000;
    // Scroll speed, either way.
    static constexpr double kMaxSpeed = 100;
};

// Whether a scroll speed can be used: finite and within kMaxSpeed either way.
bool isUsableSpeed(double speed);

// The hold pieces a note of `sustainLength` ms gets at one piece per `stepCrochet` ms:
// none for a length that is not a positive number, never more than kMaxNotes + 1.
std::size_t holdPieces(double sustainLength, double stepCrochet);

// Throws ChartError naming the first value past its bound: the tempo, the scroll speed,
// the section count, a section's length, a note's time or hold length, or the count of
// notes with their hold pieces (at the chart's own tempo, as the song screen makes them).
// Section tempos past the bound are left to the beat clock, which skips them.
void checkChartLimits(const ChartSong& song);

}  // namespace game
