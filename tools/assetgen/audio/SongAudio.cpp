#include "tools/assetgen/audio/SongAudio.h"

#include <algorithm>

namespace assetgen {

namespace {

using synth::addHat;
using synth::addKick;
using synth::addNoise;
using synth::addSnare;
using synth::addTone;
using synth::Wave;

void fitLength(synth::Track& track, const SongScore& score) {
    track.resize(synth::sampleAt(score.lengthSeconds()), 0.0f);
    // Fade the last 50 ms so the end does not click.
    const std::size_t fade = std::min<std::size_t>(track.size(), synth::sampleAt(0.05));
    for (std::size_t i = 0; i < fade; ++i) track[track.size() - 1 - i] *= static_cast<float>(i) / fade;
}

void addDrums(synth::Track& track, const SongScore& score, synth::Rng& rng) {
    const double step = score.stepSeconds();
    const int outro = score.totalSections - 1;
    for (int s = 0; s < score.totalSections; ++s) {
        const double bar = s * 16 * step;
        if (s == outro) {  // one last hit, then the chord rings out
            addKick(track, bar, 0.9f);
            addNoise(track, bar, 16 * step, 9000, 5000, 0.25f, rng);
            break;
        }
        for (int beat = 0; beat < 4; ++beat) {
            const double t = bar + beat * 4 * step;
            if (beat % 2 == 0) addKick(track, t, 0.9f);
            else if (s > 0) addSnare(track, t, 0.55f, rng);
            addHat(track, t + 2 * step, 0.35f, rng);
            if (s > 0) addHat(track, t, 0.2f, rng);
        }
        if (s > 0 && s % 2 == 0) addKick(track, bar + 10 * step, 0.6f);
    }
}

void addBassAndChords(synth::Track& track, const SongScore& score) {
    const double step = score.stepSeconds();
    const Wave bassWave = score.info.chiptune ? Wave::Square : Wave::Saw;
    const Wave arpWave = score.info.chiptune ? Wave::Square : Wave::Triangle;
    constexpr int kBassSteps[] = {0, 3, 6, 8, 11, 14};
    const int outro = score.totalSections - 1;
    for (int s = 0; s < score.totalSections; ++s) {
        const double bar = s * 16 * step;
        const int root = score.chordRoot[s] % 12 + 36;
        const auto& tones = score.chord[s];
        if (s == outro) {
            for (int k = 0; k < 3; ++k)
                addTone(track, bar, 8 * step,
                        {synth::midiHz(root + 24 + tones[k]), 0, 0, 0, arpWave, {0.01, 0.4, 0.5, 6 * step}, 0.08f, 2500});
            addTone(track, bar, 8 * step, {synth::midiHz(root), 0, 0, 0, bassWave, {0.01, 0.3, 0.6, 6 * step}, 0.22f, 500});
            break;
        }
        for (int k : kBassSteps)
            addTone(track, bar + k * step, 1.6 * step,
                    {synth::midiHz(root + (k == 8 ? 12 : 0)), 0, 0, 0, bassWave, {0.005, 0.12, 0.6, 0.03}, 0.22f, 600});
        for (int e = 0; e < 8; ++e) {
            const int tone = tones[(e % 4 == 3) ? 1 : e % 3] + 12 * (e / 4 % 2);
            addTone(track, bar + 2 * e * step, 1.5 * step,
                    {synth::midiHz(root + 24 + tone), 0, 0, 0, arpWave, {0.004, 0.15, 0.3, 0.05}, 0.07f, 3000});
        }
    }
}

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
    synth::Rng rng(score.info.seed * 7919u + 1);
    addDrums(track, score, rng);
    addBassAndChords(track, score);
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
        const int next = i + 1 < score.notes.size() ? score.notes[i + 1].step : note.step + 4;
        const double held = note.sustainSteps > 0 ? note.sustainSteps + 0.5 : std::min(next - note.step, 3) * 0.85;
        addVoice(track, note.step * step, held * step, synth::midiHz(note.midi), synth::kVowels[note.vowel],
                 note.player ? 0.3f : 0.34f, source);
    }
    synth::normalize(track, 0.8f);
    fitLength(track, score);
    return track;
}

}  // namespace assetgen
