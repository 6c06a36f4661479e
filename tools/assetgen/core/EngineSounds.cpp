/*
 * Synthesises the sounds from tones and noise. Each function mixes into a float track, sets the
 * track's final length and encodes it as a one-channel Ogg file, sharing no state with the others.
 */
#include "tools/assetgen/core/EngineSounds.h"

#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/Synth.h"

namespace assetgen {

using namespace synth;

std::vector<std::uint8_t> volumeBeep() {
    Track t = silence(0.12);
    Tone tone;
    tone.hz = 1046.5;
    tone.wave = Wave::Triangle;
    tone.env = {0.002, 0.05, 0.4, 0.03};
    tone.gain = 0.5f;
    addTone(t, 0, 0.07, tone);
    // Fixes the length at sampleAt(0.12), whatever the mixing left.
    t.resize(sampleAt(0.12));
    return encodeOgg(t, 1);
}

std::vector<std::uint8_t> splashChime() {
    Track t = silence(1.2);
    Tone tone;
    tone.wave = Wave::Sine;
    tone.env = {0.01, 0.4, 0.3, 0.4};
    tone.gain = 0.25f;
    const double notes[] = {72, 76, 79, 84};
    // The notes start at 0, 0.08, 0.16 and 0.24 s, so they overlap; their four gains of 0.25 add
    // up to 1.
    for (int i = 0; i < 4; ++i) {
        tone.hz = midiHz(notes[i]);
        addTone(t, i * 0.08, 0.5, tone);
    }
    t.resize(sampleAt(1.2));
    return encodeOgg(t, 1);
}

std::vector<std::uint8_t> typewriterClick() {
    constexpr std::size_t kFrames = 2251;
    Track t(kFrames, 0.0f);
    Rng rng(0x7E57C11C);
    addNoise(t, 0, 0.012, 3500, 1800, 0.6f, rng, 0.0005);
    Tone knock;
    knock.hz = 420;
    knock.env = {0.001, 0.02, 0, 0.01};
    knock.gain = 0.3f;
    addTone(t, 0, 0.01, knock);
    t.resize(kFrames);
    return encodeOgg(t, 1);
}

}  // namespace assetgen
