/*
 * Renders a composed song score into two separate mono tracks, the band and the singing. Both
 * start as silence of the song's length, place each sound at its step number times the step
 * duration, and are levelled before being trimmed to the same exact length. Because timing in both
 * comes from the one score, they stay in step when played together.
 */
#include "tools/assetgen/audio/SongAudio.h"

#include <algorithm>

#include "tools/assetgen/audio/Band.h"

namespace assetgen {

namespace {

using synth::addTone;
using synth::Wave;

// Cuts off notes ringing past the end, or pads with silence. It runs last, after the level is set,
// so the fade is final.
void fitLength(synth::Track& track, const SongScore& score) {
    track.resize(synth::sampleAt(score.lengthSeconds()), 0.0f);
    // Fade the last 50 ms so the end does not click.
    const std::size_t fade = std::min<std::size_t>(track.size(), synth::sampleAt(0.05));
    // Runs backwards from the end: i = 0 multiplies the last sample by zero, and the gain climbs
    // towards 1 further in. An empty track has a fade of 0, so nothing is divided.
    for (std::size_t i = 0; i < fade; ++i) track[track.size() - 1 - i] *= static_cast<float>(i) / fade;
}

// The sung sections loop the four-bar chord progression, so the band plays one rendered
// loop over and over between its intro bar and its ending.
void addBand(synth::Track& track, const SongScore& score, synth::Rng& rng) {
    const double step = score.stepSeconds(), bar = 16 * step;
    const Wave bassWave = score.info.chiptune ? Wave::Square : Wave::Saw;
    const Wave arpWave = score.info.chiptune ? Wave::Square : Wave::Triangle;
    // Section 0 is the intro and the last section the outro; each section lasts one bar here.
    const int outro = score.totalSections - 1;
    auto play = [&](synth::Track& into, int section, double at, bool full) {
        band::drums(into, at, step, full, rng);
        band::bass(into, at, step, score.chordRoot[section], bassWave);
        band::arpeggio(into, at, step, score.chordRoot[section], score.chord[section], arpWave);
    };
    play(track, 0, 0, false);
    synth::Track loop;
    // Renders sections 1 to 4 once, or fewer if the outro comes sooner.
    for (int k = 0; k < 4 && 1 + k < outro; ++k) play(loop, 1 + k, k * bar, true);
    // With the outro at 9, copies land on bars 1 and 5 and fill the bars up to it. The sung
    // sections should come in fours, or the last copy runs on under the ending.
    for (int s = 1; s < outro; s += 4) synth::mix(track, loop, s * bar, 1.0f);
    band::ending(track, outro * bar, step, score.chordRoot[outro], score.chord[outro], arpWave, rng);
}

// Doubles both singers' notes an octave up, very quietly, so the tune can be heard without the
// vocals.
void addMelodyPluck(synth::Track& track, const SongScore& score) {
    const double step = score.stepSeconds();
    const Wave wave = score.info.chiptune ? Wave::Square : Wave::Triangle;
    for (const auto& note : score.notes)
        addTone(track, note.step * step, 0.8 * step,
                {synth::midiHz(note.midi + 12), 0, 0, 0, wave, {0.003, 0.2, 0.2, 0.08}, 0.05f, 2200});
}

}  // namespace

synth::Track renderInstrumental(const SongScore& score) {
    synth::Track track = synth::silence(score.lengthSeconds());
    // The seed comes from the song alone, so its drum noise repeats on every run.
    synth::Rng rng(score.info.seed * 7919u + 1);
    addBand(track, score, rng);
    addMelodyPluck(track, score);
    synth::saturate(track, 1.2f);
    synth::normalize(track, 0.85f);
    fitLength(track, score);
    return track;
}

synth::Track renderVoices(const SongScore& score) {
    synth::Track track = synth::silence(score.lengthSeconds());
    const double step = score.stepSeconds();
    const Wave source = score.info.chiptune ? Wave::Square : Wave::Saw;
    for (std::size_t i = 0; i < score.notes.size(); ++i) {
        const auto& note = score.notes[i];
        // Needs the notes sorted by step. The last note has no successor and pretends one follows
        // four steps later.
        const int next = i + 1 < score.notes.size() ? score.notes[i + 1].step : note.step + 4;
        // A sustained note holds half a step beyond its sustain. Others fill 85% of the gap to the
        // next note, capped at three steps: a gap of 2 gives 1.7 steps, a gap of 8 gives 2.55.
        const double held = note.sustainSteps > 0 ? note.sustainSteps + 0.5 : std::min(next - note.step, 3) * 0.85;
        addVoice(track, note.step * step, held * step, synth::midiHz(note.midi), synth::kVowels[note.vowel],
                 note.player ? 0.3f : 0.34f, source);
    }
    synth::normalize(track, 0.8f);
    fitLength(track, score);
    return track;
}

}  // namespace assetgen
