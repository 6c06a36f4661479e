/*
 * Builds short sound effects as sample tracks from the tone, voice, kick and noise writers of the
 * synth namespace. Each builder starts from an empty track and layers sounds into it, and the
 * writers grow the track as needed. A table pairs file names with builders; renderSoundEffects
 * walks it, hands each entry a freshly seeded generator, levels the result and returns it with its
 * .ogg path. The seeds follow table position, so the order of the entries is part of the output.
 */
#include "tools/assetgen/audio/SoundEffects.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

using namespace synth;

Tone tone(double hz, Wave wave, Envelope env, float gain, float lowpass = 0) {
    Tone t;
    t.hz = hz;
    t.wave = wave;
    t.env = env;
    t.gain = gain;
    t.lowpass = lowpass;
    return t;
}

// The tone's own pitch is the end of the slide. addTone moves linearly in Hz from `from`, then
// stays at `to` for the rest of the note and its release; zero seconds means no slide.
Tone glide(double from, double to, double seconds, Wave wave, Envelope env, float gain, float lowpass = 0) {
    Tone t = tone(to, wave, env, gain, lowpass);
    t.glideFrom = from;
    t.glide = seconds;
    return t;
}

// A count-in word: a short sung syllable.
Track countWord(double hz, int vowel, double length, Wave source) {
    Track t;
    // The voice adds a 0.07 s release after the held length, so a 0.25 s word yields a 0.32 s
    // track.
    addVoice(t, 0, length, hz, kVowels[vowel], 0.5f, source);
    return t;
}

// Two saws 6% apart beat roughly against each other. The slide lasts 0.2 s but the note is held
// for 0.18 s, so the pitch is still falling as the release begins: from 220 Hz it has reached
// about 141 Hz by then.
Track missNote(double hz, Rng& rng) {
    Track t;
    addTone(t, 0, 0.18, glide(hz, hz * 0.6, 0.2, Wave::Saw, {0.004, 0.1, 0.5, 0.12}, 0.5f, 700));
    addTone(t, 0, 0.18, glide(hz * 1.06, hz * 0.63, 0.2, Wave::Saw, {0.004, 0.1, 0.5, 0.12}, 0.4f, 700));
    addNoise(t, 0, 0.12, 800, 300, 0.3f, rng);
    return t;
}

// The kick and noise mark the hit, and the tones enter 20 ms later so that they don't mask it.
// Each slide lasts as long as its note, so the pitch falls up to the release.
Track lossSting(Wave wave, Rng& rng) {
    Track t;
    addKick(t, 0, 1.0f);
    addNoise(t, 0, 0.6, 3000, 200, 0.5f, rng);
    addTone(t, 0.02, 1.2, glide(420, 55, 1.2, wave, {0.005, 0.4, 0.6, 0.5}, 0.45f, 1500));
    addTone(t, 0.02, 1.2, glide(280, 40, 1.2, wave, {0.005, 0.4, 0.6, 0.5}, 0.3f, 1200));
    return t;
}

// Three overlapping noise layers: a bright crack, then two lower ones with slower attacks, which
// swell instead of striking. With rumbleHz at 90 the main layer sweeps from 270 down to 90 Hz.
Track thunder(double crackAt, double rumbleHz, Rng& rng) {
    Track t;
    addNoise(t, crackAt, 0.35, 6000, 1500, 0.45f, rng, 0.002);
    addNoise(t, crackAt + 0.05, 2.6, rumbleHz * 3, rumbleHz, 1.0f, rng, 0.15);
    addNoise(t, crackAt + 0.4, 2.0, rumbleHz * 1.5, rumbleHz * 0.8, 0.7f, rng, 0.3);
    return t;
}

// Approach and departure are separate layers that meet near 0.8 s. The second engine tone starts
// at the 1.15 factor where the first one ends, so the pitch joins: 150 Hz runs 135, 172.5, then
// 90. Change both factors together.
Track carPass(double engineHz, Rng& rng) {
    Track t;
    addNoise(t, 0, 0.9, 400, 3500, 0.7f, rng, 0.7);
    addNoise(t, 0.85, 1.1, 3500, 250, 0.7f, rng, 0.01);
    addTone(t, 0, 0.8, glide(engineHz * 0.9, engineHz * 1.15, 0.8, Wave::Saw, {0.6, 0.1, 1.0, 0.05}, 0.25f, 900));
    addTone(t, 0.8, 0.9, glide(engineHz * 1.15, engineHz * 0.6, 0.9, Wave::Saw, {0.01, 0.1, 0.9, 0.3}, 0.25f, 900));
    return t;
}

Track trainPasses(Rng& rng) {
    Track t;
    // Horn far away, then the train rolls past, loudest around five seconds in.
    for (double hz : {311.0, 370.0, 466.0})
        addTone(t, 0.2, 1.2, tone(hz, Wave::Saw, {0.08, 0.2, 0.8, 0.4}, 0.12f, 1400));
    // This layer sets the track's length of 9 s; the last kick and hat end before it does.
    addNoise(t, 0, 9.0, 180, 260, 0.6f, rng, 4.5);
    for (int k = 0; k < 30; ++k) {
        const double at = 2.5 + k * 0.2;
        // Half a sine over the 30 beats: silent at k = 0, 0.5 at k = 15 (5.5 s in), and close to
        // silent again at the end.
        const float gain = static_cast<float>(0.5 * std::sin(3.14159 * k / 30.0));
        addKick(t, at, gain);
        addHat(t, at + 0.09, gain, rng, 0.05);
    }
    return t;
}

Track growl(Rng& rng) {
    Track t;
    Tone g = glide(110, 80, 1.0, Wave::Saw, {0.05, 0.3, 0.8, 0.3}, 0.35f, 800);
    // Vibrato goes through bend, which is only accurate up to 2 semitones either way.
    g.vibrato = 1.5;
    addTone(t, 0, 1.0, g);
    addVoice(t, 0, 0.9, 95, kVowels[0], 0.4f, Wave::Saw);
    addNoise(t, 0, 1.0, 600, 300, 0.3f, rng, 0.05);
    return t;
}

Track clap(Rng& rng) {
    Track t;
    // Bursts 12 ms apart overlap, while the 1 ms attack keeps their onsets distinct.
    for (double at : {0.0, 0.012, 0.024}) addNoise(t, at, 0.12, 1600, 1100, 0.8f, rng, 0.001);
    return t;
}

Track lights(bool on, Rng& rng) {
    Track t;
    addKick(t, 0, 0.6f);
    addNoise(t, 0, 0.08, 3000, 2000, 0.7f, rng, 0.001);
    // Switching on swells slowly while the pitch doubles. Switching off has zero sustain and a
    // decay about as long as the note, so the hum has nearly died out when its release begins.
    Tone hum = on ? glide(60, 120, 0.4, Wave::Saw, {0.3, 0.2, 0.7, 0.3}, 0.2f, 1000)
                  : glide(120, 40, 0.9, Wave::Saw, {0.005, 0.9, 0.0, 0.1}, 0.25f, 1000);
    addTone(t, 0.05, on ? 1.2 : 0.9, hum);
    return t;
}

// Both tones keep a ratio of 1.5 throughout, because start and end are scaled alike. Tones with
// their release and both noise layers all end at 3.8 s; keep that in mind when changing one
// length.
Track senpaiDies(Rng& rng) {
    Track t;
    addTone(t, 0, 3.0, glide(660, 40, 3.0, Wave::Square, {0.01, 1.0, 0.7, 0.8}, 0.3f, 2500));
    addTone(t, 0, 3.0, glide(990, 60, 3.0, Wave::Square, {0.01, 1.0, 0.7, 0.8}, 0.15f, 2500));
    addNoise(t, 1.5, 2.3, 300, 5000, 0.6f, rng, 1.5);
    addNoise(t, 3.2, 0.6, 4000, 200, 0.9f, rng, 0.005);
    saturate(t, 2.0f);
    return t;
}

struct Recipe {
    const char* name;
    // Takes a generator even where a builder ignores it, so all entries share one signature.
    std::function<Track(Rng&)> render;
};

std::vector<Recipe> recipes() {
    // Copied into the [=] entries, because those lambdas run after this function has returned.
    // With zero sustain a sound dies away even while held.
    const Envelope blip{0.002, 0.05, 0.0, 0.02};
    return {
        {"scrollMenu", [=](Rng&) { Track t; addTone(t, 0, 0.05, tone(1200, Wave::Triangle, blip, 0.6f)); return t; }},
        {"confirmMenu",
         [](Rng& rng) {
             Track t;
             for (auto [at, hz] : {std::pair{0.0, 880.0}, {0.06, 1320.0}, {0.12, 1760.0}})
                 addTone(t, at, 0.5, tone(hz, Wave::Triangle, {0.003, 0.5, 0.2, 0.3}, 0.35f));
             addNoise(t, 0.05, 0.5, 9000, 7000, 0.12f, rng);
             return t;
         }},
        {"cancelMenu",
         [](Rng&) { Track t; addTone(t, 0, 0.2, glide(700, 300, 0.2, Wave::Square, {0.003, 0.2, 0.3, 0.05}, 0.35f, 2500)); return t; }},
        {"intro3", [](Rng&) { return countWord(392, 4, 0.25, Wave::Saw); }},
        {"intro2", [](Rng&) { return countWord(440, 2, 0.25, Wave::Saw); }},
        {"intro1", [](Rng&) { return countWord(494, 0, 0.25, Wave::Saw); }},
        {"introGo", [](Rng&) { return countWord(659, 3, 0.45, Wave::Saw); }},
        {"intro3-pixel", [](Rng&) { return countWord(392, 4, 0.22, Wave::Square); }},
        {"intro2-pixel", [](Rng&) { return countWord(440, 2, 0.22, Wave::Square); }},
        {"intro1-pixel", [](Rng&) { return countWord(494, 0, 0.22, Wave::Square); }},
        {"introGo-pixel", [](Rng&) { return countWord(659, 3, 0.4, Wave::Square); }},
        {"missnote1", [](Rng& rng) { return missNote(220, rng); }},
        {"missnote2", [](Rng& rng) { return missNote(196, rng); }},
        {"missnote3", [](Rng& rng) { return missNote(175, rng); }},
        {"zgt_loss_sfx", [](Rng& rng) { return lossSting(Wave::Saw, rng); }},
        {"zgt_loss_sfx-pixel", [](Rng& rng) { return lossSting(Wave::Square, rng); }},
        {"ANGRY", growl},
        {"ANGRY_TEXT_BOX",
         [](Rng&) {
             Track t;
             Tone buzz = tone(150, Wave::Square, {0.005, 0.1, 0.8, 0.1}, 0.3f, 1800);
             buzz.vibrato = 2.0;
             addTone(t, 0, 0.4, buzz);
             return t;
         }},
        {"clickText", [=](Rng&) { Track t; addTone(t, 0, 0.03, tone(2000, Wave::Square, blip, 0.3f)); return t; }},
        {"diaclick",
         [](Rng&) { Track t; addTone(t, 0, 0.06, glide(900, 400, 0.06, Wave::Sine, {0.002, 0.06, 0.0, 0.02}, 0.6f)); return t; }},
        {"pixelText", [=](Rng&) { Track t; addTone(t, 0, 0.03, tone(1500, Wave::Square, blip, 0.25f)); return t; }},
        {"Lights_Turn_On", [](Rng& rng) { return lights(true, rng); }},
        {"Lights_Shut_off", [](Rng& rng) { return lights(false, rng); }},
        {"Senpai_Dies", senpaiDies},
        {"carPass0", [](Rng& rng) { return carPass(150, rng); }},
        {"carPass1", [](Rng& rng) { return carPass(190, rng); }},
        {"thunder_1", [](Rng& rng) { return thunder(0.0, 90, rng); }},
        {"thunder_2", [](Rng& rng) { return thunder(0.1, 70, rng); }},
        {"CLAP", clap},
        {"SNAP", [](Rng& rng) { Track t; addNoise(t, 0, 0.05, 5000, 3000, 0.9f, rng, 0.0005); return t; }},
        {"GF_1", [](Rng&) { return countWord(523, 0, 0.12, Wave::Saw); }},
        {"GF_2", [](Rng&) { return countWord(587, 1, 0.12, Wave::Saw); }},
        {"GF_3", [](Rng&) { return countWord(659, 3, 0.12, Wave::Saw); }},
        {"GF_4", [](Rng&) { return countWord(698, 4, 0.12, Wave::Saw); }},
    };
}

}  // namespace

std::vector<SoundEffect> renderSoundEffects() {
    std::vector<SoundEffect> sounds;
    // Each entry gets the next seed, so inserting or moving one changes the noise in those after
    // it. Append new entries to leave the existing sounds alone, apart from the train, which takes
    // the seed after the last entry.
    std::uint64_t seed = 1;
    for (const auto& recipe : recipes()) {
        Rng rng(seed++);
        Track t = recipe.render(rng);
        // Gains inside a builder therefore only set the balance between its layers, not the final
        // loudness.
        normalize(t, 0.9f);
        sounds.push_back({std::string("assets/sounds/") + recipe.name + ".ogg", std::move(t)});
    }
    // The train belongs to its stage's library.
    Rng rng(seed);
    Track train = trainPasses(rng);
    normalize(train, 0.9f);
    sounds.push_back({"assets/week3/sounds/train_passes.ogg", std::move(train)});
    return sounds;
}

}  // namespace assetgen
