#pragma once
#include <string>
#include <vector>

#include "platform/runtime/Dynamic.h"
#include "tools/assetgen/audio/SongCatalog.h"

namespace assetgen {

// One sung note of the full (hard) melody. Times are in steps (a quarter beat).
struct SungNote {
    int step = 0;
    int lane = 0;        // 0 left, 1 down, 2 up, 3 right
    int sustainSteps = 0;
    int midi = 60;
    int vowel = 0;
    bool player = false;
};

// The composed song: its bars, chords and melody, from which the charts and the
// audio are both made, so they stay in step.
struct SongScore {
    SongInfo info;
    int totalSections = 0;   // an empty intro, the sung sections, an empty outro
    std::vector<int> chordRoot;          // per section, MIDI note of the chord root
    std::vector<std::vector<int>> chord; // per section, the triad in semitones above the root
    std::vector<SungNote> notes;         // ordered by step

    double stepMs() const { return 15000.0 / info.bpm; }
    double stepSeconds() const { return stepMs() / 1000.0; }
    double lengthSeconds() const { return totalSections * 16 * stepSeconds(); }
    bool playerSection(int section) const;
};

SongScore composeSong(const SongInfo& info);

// Easy keeps the notes on beats, normal those on eighths, hard all of them.
bool inDifficulty(const SungNote& note, int difficulty);

// The chart record {"song": {...}} for difficulty 0 (easy), 1 (normal) or 2 (hard).
platform::Dynamic makeChart(const SongScore& score, int difficulty);

// "", "-easy" or "-hard".
std::string difficultySuffix(int difficulty);

}  // namespace assetgen
