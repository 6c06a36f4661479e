/*
 * Keeps the song's tempo, position and timing window as static state shared by the whole game.
 * mapBPMChanges records where a chart's tempo changes, and stepAt turns a song position into a
 * step number with that map and the current step length. Mapping does not set the tempo: changeBPM
 * must be called as well, at the start and when playback passes a change.
 */
#include "sourceQRV/beat/Conductor.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "sourceQRV/beat/VexoEngineData.h"
#include "sourceQRV/chart/ChartSong.h"
#include "sourceQRV/chart/Tempo.h"

namespace game {

// These defaults belong together: 100 beats a minute make 600 ms a beat and 150 ms a quarter-beat
// step. reset() repeats the values and must be changed along with them.
double Conductor::bpm = 100;
double Conductor::crochet = 600;
double Conductor::stepCrochet = 150;
double Conductor::songPosition = 0;
double Conductor::lastSongPos = 0;
double Conductor::offset = 0;
int32_t Conductor::safeFrames = 10;
double Conductor::safeZoneOffset = 166;
double Conductor::timeScale = 1;
std::vector<BpmChange> Conductor::bpmChangeMap;
double Conductor::mappedLength = 0;

void Conductor::changeBPM(double newBpm) {
    if (!isUsableBpm(newBpm)) {
        vx::trace("Ignored tempo change to " + platform::numberText(newBpm) + ": " + usableTempoText());
        return;
    }
    bpm = newBpm;
    crochet = 60 / newBpm * 1000;
    stepCrochet = crochet * 0.25;
}

void Conductor::mapBPMChanges(const ChartSong& song) {
    // Cleared before the tempo check, so an unusable chart leaves an empty map rather than the
    // previous song's.
    bpmChangeMap.clear();
    mappedLength = 0;
    double currentBpm = song.bpm();
    if (!isUsableBpm(currentBpm)) {
        vx::trace("No tempo map: the chart's tempo " + platform::numberText(currentBpm) + " is not usable; " +
                  usableTempoText());
        return;
    }
    int32_t totalSteps = 0;
    double totalTime = 0;
    for (std::size_t i = 0; i < song.sectionCount(); ++i) {
        ChartSection section = song.section(i);
        if (section.changeBPM() && section.bpm() != currentBpm) {
            if (isUsableBpm(section.bpm())) {
                currentBpm = section.bpm();
                // Holds the steps and time before this section, so the change applies from its
                // start. After two 16-step sections at 100, a change to 120 is stored as step 32,
                // time 4800.
                bpmChangeMap.push_back({totalSteps, totalTime, currentBpm});
            } else {
                vx::trace("Ignored the tempo change of section " + std::to_string(i) + ": " + usableTempoText());
            }
        }
        int32_t length = section.lengthInSteps();
        totalSteps = platform::wrapAdd(totalSteps, length);
        totalTime += (60 / currentBpm * 1000 / 4) * length;
    }
    mappedLength = totalTime;
    vx::trace("new BPM map BUDDY " + mapText());
}

void Conductor::recalculateTimings() {
    safeFrames = VexoEngineData::checked("frames").asInt();
    // 10 frames at 60 a second give 166 ms after rounding down and a timeScale of 1; 20 frames
    // give 333 ms and about 2.
    safeZoneOffset = std::floor(safeFrames / 60.0 * 1000);
    timeScale = safeZoneOffset / 166;
}

int32_t Conductor::stepAt(double position) {
    // Stays at step 0, time 0 when no change has been reached. The map is in song order, so the
    // last match is the latest change.
    BpmChange last;
    for (const BpmChange& change : bpmChangeMap)
        if (position >= change.songTime) last = change;
    // Divides by the current stepCrochet, not by the tempo stored in the change. With the change
    // above and a step of 125 ms, position 5100 gives 32 + floor(2.4) = 34. Flooring puts
    // positions just before zero in step -1.
    return platform::wrapAdd(last.stepTime, platform::toInt32(std::floor((position - last.songTime) / stepCrochet)));
}

std::string Conductor::mapText() {
    std::string text = "[";
    for (std::size_t i = 0; i < bpmChangeMap.size(); ++i) {
        const BpmChange& c = bpmChangeMap[i];
        if (i) text += ",";
        text += "{stepTime: " + platform::numberText(c.stepTime) + ", songTime: " + platform::numberText(c.songTime) +
                ", bpm: " + platform::numberText(c.bpm) + "}";
    }
    return text + "]";
}

void Conductor::reset() {
    bpm = 100;
    crochet = 600;
    stepCrochet = 150;
    songPosition = 0;
    lastSongPos = 0;
    offset = 0;
    safeFrames = 10;
    safeZoneOffset = 166;
    timeScale = 1;
    bpmChangeMap.clear();
    mappedLength = 0;
}

}  // namespace game
