#include "tools/assetgen/audio/SongScore.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/audio/Band.h"
#include "tools/assetgen/audio/Synth.h"

namespace assetgen {

namespace {

constexpr int kStepsPerSection = 16;
// Sixteenth patterns of one beat, as bits from the beat's first step; sparse first.
constexpr unsigned kBeatPatterns[] = {0b1000, 0b1010, 0b1000, 0b0000, 0b1010, 0b1011, 0b1110, 0b1001};

// The opponent's call over two sections: rhythm and lanes. Steps are relative to the phrase.
std::vector<SungNote> callPhrase(synth::Rng& rng, double bpm) {
    // Fast songs use fewer sixteenths so they stay playable.
    const int patternCount = bpm >= 150 ? 6 : 8;
    std::vector<SungNote> phrase;
    int lastLane = -1, repeats = 0;
    for (int beat = 0; beat < 2 * 4; ++beat) {
        unsigned bits = kBeatPatterns[rng.below(patternCount)];
        if (beat == 0) bits |= 0b1000;  // phrases start on the downbeat
        if (beat == 7) bits &= 0b1000;  // and breathe before the answer
        for (int s = 0; s < 4; ++s) {
            if (!(bits & (0b1000u >> s))) continue;
            SungNote note;
            note.step = beat * 4 + s;
            int lane = rng.below(4);
            if (lane == lastLane && ++repeats >= 2) lane = (lane + 1 + rng.below(3)) % 4;
            if (lane != lastLane) repeats = 0;
            lastLane = lane;
            note.lane = lane;
            note.vowel = rng.below(5);
            phrase.push_back(note);
        }
    }
    // Notes followed by a gap of a beat or more are sometimes held.
    for (std::size_t i = 0; i < phrase.size(); ++i) {
        const int next = i + 1 < phrase.size() ? phrase[i + 1].step : 32;
        const int gap = next - phrase[i].step;
        if (gap >= 4 && rng.uniform() < 0.6) phrase[i].sustainSteps = gap - 2;
    }
    return phrase;
}

// The player's answer: the same phrase with a few lanes changed.
std::vector<SungNote> answer(std::vector<SungNote> phrase, synth::Rng& rng) {
    for (auto& note : phrase)
        if (rng.uniform() < 0.25) note.lane = (note.lane + 1 + rng.below(3)) % 4;
    return phrase;
}

int pitchOf(const SongScore& score, int section, int lane, bool player) {
    const auto& tones = score.chord[section];
    const int offsets[4] = {tones[0], tones[1], tones[2], tones[0] + 12};
    const int base = score.chordRoot[section] % 12 + 60;  // sung register, C4..B4
    return base + offsets[lane] + (player ? 0 : score.info.opponentOctave);
}

// The song screen gives a hold floor(length / step) pieces, and a step's length written in
// decimal is rounded: the length is written a microsecond past its last step, never short of it.
double holdLengthMs(int steps, double stepMs) { return steps > 0 ? std::ceil(steps * stepMs * 1000 + 1) / 1000 : 0; }

}  // namespace

bool SongScore::playerSection(int section) const {
    // Intro: the opponent's side; then two sections of call, two of answer; outro: the player's.
    if (section <= 0) return false;
    if (section >= totalSections - 1) return true;
    return ((section - 1) / 2) % 2 == 1;
}

SongScore composeSong(const SongInfo& info) {
    SongScore score;
    score.info = info;
    const double sectionSeconds = 240.0 / info.bpm;
    const int sung = std::max(4, 4 * static_cast<int>(std::lround(info.seconds / sectionSeconds / 4)));
    score.totalSections = sung + 2;
    for (int s = 0; s < score.totalSections; ++s) {
        // The intro and the outro sit on the tonic; the sung sections loop the progression.
        const int bar = s == 0 || s == score.totalSections - 1 ? 0 : s - 1;
        score.chordRoot.push_back(band::chordRoot(info.key, info.minor, bar));
        score.chord.push_back(band::chordOf(info.minor, bar));
    }
    synth::Rng rng(info.seed);
    for (int first = 1; first + 4 <= 1 + sung; first += 4) {
        const auto call = callPhrase(rng, info.bpm);
        const auto reply = answer(call, rng);
        for (int half = 0; half < 2; ++half) {
            const bool player = half == 1;
            const int start = (first + 2 * half) * kStepsPerSection;
            for (SungNote note : player ? reply : call) {
                note.step += start;
                note.player = player;
                note.midi = pitchOf(score, note.step / kStepsPerSection, note.lane, player);
                score.notes.push_back(note);
            }
        }
    }
    return score;
}

bool inDifficulty(const SungNote& note, int difficulty) {
    if (difficulty <= 0) return note.step % 4 == 0;
    if (difficulty == 1) return note.step % 2 == 0;
    return true;
}

std::string difficultySuffix(int difficulty) { return difficulty == 0 ? "-easy" : difficulty == 2 ? "-hard" : ""; }

platform::Dynamic makeChart(const SongScore& score, int difficulty) {
    using platform::Dynamic;
    const SongInfo& info = score.info;
    const double stepMs = score.stepMs();
    std::vector<Dynamic> sections;
    for (int s = 0; s < score.totalSections; ++s) {
        Dynamic section = Dynamic::record();
        auto notes = Dynamic::array();
        for (const auto& note : score.notes) {
            if (note.step / kStepsPerSection != s || !inDifficulty(note, difficulty)) continue;
            // Lanes 0-3 belong to the side the section names.
            notes.push(Dynamic::array({note.step * stepMs, note.lane, holdLengthMs(note.sustainSteps, stepMs)}));
        }
        section.set("sectionNotes", notes);
        section.set("lengthInSteps", kStepsPerSection);
        section.set("typeOfSection", 0);
        section.set("mustHitSection", score.playerSection(s));
        section.set("bpm", info.bpm);
        section.set("changeBPM", false);
        section.set("altAnim", false);
        sections.push_back(section);
    }
    Dynamic song = Dynamic::record();
    song.set("song", info.song);
    song.set("notes", Dynamic::array(std::move(sections)));
    song.set("bpm", info.bpm);
    song.set("needsVoices", true);
    song.set("speed", info.speed + 0.2 * (difficulty - 1));
    song.set("player1", info.player1);
    song.set("player2", info.player2);
    song.set("gfVersion", info.gfVersion);
    song.set("noteStyle", info.noteStyle);
    song.set("stage", info.stage);
    song.set("validScore", true);
    Dynamic chart = Dynamic::record();
    chart.set("song", song);
    return chart;
}

}  // namespace assetgen
