/*
 * Renders composed songs and music cues to sample buffers and checks length, loudness and silence.
 * The song test compares RMS levels over short windows with the note times of the score the audio
 * came from; the cue test checks length and peak.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "tools/assetgen/audio/MusicLoops.h"
#include "tools/assetgen/audio/SongAudio.h"
#include "tools/assetgen/audio/SongCatalog.h"
#include "tools/assetgen/audio/SongScore.h"

namespace {

using assetgen::synth::kRate;
using assetgen::synth::sampleAt;

// Root mean square of the samples in [from, to) seconds. The end is clamped to the track; an empty
// window gives 0, which passes a silence check and fails a loudness check.
double level(const assetgen::synth::Track& track, double from, double to) {
    double sum = 0;
    const std::size_t a = sampleAt(from), b = std::min(track.size(), sampleAt(to));
    for (std::size_t i = a; i < b; ++i) sum += double(track[i]) * track[i];
    return b > a ? std::sqrt(sum / (b - a)) : 0.0;
}

TEST(SongAudio, TracksLastTheWholeChartAndTheVocalsSingOnTheNotes) {
    // A slow song and a pixel one: both timbres, two tempos.
    for (const char* name : {"Tutorial", "Thorns"}) {
        SCOPED_TRACE(name);
        const auto& catalog = assetgen::songCatalog();
        const auto info = std::find_if(catalog.begin(), catalog.end(), [&](const auto& s) { return s.song == name; });
        ASSERT_NE(info, catalog.end());
        const auto score = assetgen::composeSong(*info);
        const auto inst = assetgen::renderInstrumental(score);
        const auto voices = assetgen::renderVoices(score);
        EXPECT_EQ(inst.size(), sampleAt(score.lengthSeconds()));
        EXPECT_EQ(voices.size(), inst.size());

        const double step = score.stepSeconds(), bar = 16 * step;
        EXPECT_LT(level(voices, 0, bar), 1e-6) << "nobody sings over the intro";
        // The window opens 0.1 s into the last bar, leaving room for a voice that rings over the
        // bar line.
        EXPECT_LT(level(voices, score.lengthSeconds() - bar + 0.1, score.lengthSeconds()), 1e-6);
        for (const auto& note : score.notes) {
            const double at = note.step * step;
            EXPECT_GT(level(voices, at + 0.02, at + 0.05), 0.02) << "silent note at " << at << " s";
        }
        // Something plays in every bar, the ending included.
        for (int s = 0; s < score.totalSections; ++s) EXPECT_GT(level(inst, s * bar, s * bar + bar / 2), 0.01) << s;
    }
}

TEST(MusicLoops, LoopsHoldWholeBarsAtTheirTempo) {
    for (const auto& cue : assetgen::musicCues()) {
        SCOPED_TRACE(cue.name);
        const auto track = assetgen::renderMusic(cue);
        // A bar is four beats of 60 / bpm seconds: at 120 bpm, 240 / 120 = 2 s. A sting gets four
        // beats more.
        const double bars = cue.bars * 240.0 / cue.bpm;
        EXPECT_EQ(track.size(), sampleAt(bars + (cue.sting ? 60.0 / cue.bpm * 4 : 0)));
        // ASSERT stops at the first bad sample instead of reporting thousands.
        for (float s : track) ASSERT_LE(std::abs(s), 1.0f);
    }
    const auto& menu = assetgen::musicCues().front();
    EXPECT_EQ(menu.name, "freakyMenu");
    EXPECT_EQ(menu.bpm, 102);  // the title screen counts beats at this tempo
}

}  // namespace
