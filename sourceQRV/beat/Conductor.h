#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

class ChartSong;

// One tempo change of the current chart.
struct BpmChange {
    int32_t stepTime = 0;
    double songTime = 0;
    double bpm = 0;
};

// The game's one beat clock. Its owners set songPosition from their music each frame.
class Conductor {
public:
    static double bpm;
    static double crochet;
    static double stepCrochet;
    static double songPosition;
    static double lastSongPos;
    static double offset;
    static int32_t safeFrames;
    static double safeZoneOffset;
    static double timeScale;
    static std::vector<BpmChange> bpmChangeMap;
    // The song time (ms) at the end of the mapped chart's last section.
    static double mappedLength;

    // Sets the tempo and the beat and step lengths. A tempo that is not usable is ignored
    // (with a trace line): a step never becomes infinite or vanishingly short.
    static void changeBPM(double newBpm);
    // Rebuilds the tempo map from a chart; sections whose tempo is not usable are skipped.
    static void mapBPMChanges(const ChartSong& song);
    // Reloads the safe frames from the setting "frames" and derives the hit windows.
    static void recalculateTimings();

    // The step at a song position: the last tempo change at or before it, then whole
    // steps of the current step length from there.
    static int32_t stepAt(double position);

    // The map as trace text: [{stepTime: 32, songTime: 3200, bpm: 120}].
    static std::string mapText();

    // The start values (tests).
    static void reset();
};

}  // namespace game
