// The start-up probe video and the two cutscenes, each with its frame-count text
// and (for the cutscenes) its sound track.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/audio/MusicLoops.h"
#include "tools/assetgen/audio/OggWriter.h"
#include "tools/assetgen/audio/WebmEncoder.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

namespace {

// Used both to turn a frame index into time and as the encoder's rate; the two must agree for the
// picture to follow the music.
constexpr int kFps = 20;

// Channels run from 0 to 255 but are kept as doubles, so blends stay exact until Canvas clamps
// them to bytes.
struct Rgb {
    double r, g, b;
};

Rgb mixColour(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Owns one RGB frame, three bytes per pixel, starting black. Shapes are blended in call order, so
// later ones cover earlier ones.
class Canvas {
public:
    Canvas(int w, int h) { frame_.width = w, frame_.height = h, frame_.rgb.assign(static_cast<std::size_t>(w) * h * 3, 0); }

    void verticalGradient(Rgb top, Rgb bottom) {
        for (int y = 0; y < frame_.height; ++y) {
            // The first row gets exactly `top` and the last exactly `bottom`. The height must be
            // above 1 because of the division.
            const Rgb c = mixColour(top, bottom, static_cast<double>(y) / (frame_.height - 1));
            auto* row = &frame_.rgb[static_cast<std::size_t>(y) * frame_.width * 3];
            const std::uint8_t px[3] = {byte(c.r), byte(c.g), byte(c.b)};
            for (int x = 0; x < frame_.width * 3; ++x) row[x] = px[x % 3];
        }
    }
    void rect(double x0, double y0, double x1, double y1, Rgb c, double alpha = 1) {
        // The start edge is included and the end edge is not, after truncation to whole pixels.
        // Clipping here lets callers pass shapes partly off the frame: x from -10 to 24 fills
        // columns 0 to 23.
        for (int y = std::max(0, static_cast<int>(y0)); y < std::min(frame_.height, static_cast<int>(y1)); ++y)
            for (int x = std::max(0, static_cast<int>(x0)); x < std::min(frame_.width, static_cast<int>(x1)); ++x)
                put(x, y, c, alpha);
    }
    // A disc with a one-pixel soft edge; `inner` > 0 makes it a ring.
    void disc(double cx, double cy, double radius, Rgb c, double alpha = 1, double inner = 0) {
        for (int y = std::max(0, static_cast<int>(cy - radius - 1)); y < std::min(frame_.height, static_cast<int>(cy + radius + 2)); ++y) {
            // Distances are measured from pixel centres, hence the half.
            const double dy = y + 0.5 - cy;
            for (int x = std::max(0, static_cast<int>(cx - radius - 1)); x < std::min(frame_.width, static_cast<int>(cx + radius + 2)); ++x) {
                const double dx = x + 0.5 - cx, d = std::sqrt(dx * dx + dy * dy);
                // Coverage falls from 1 to 0 across one pixel around the edge: for radius 3 it is
                // 1 at distance 2.5, 0.5 at 3 and 0 at 3.5. The inner edge mirrors this.
                double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
                if (inner > 0) cover *= std::clamp(d - inner + 0.5, 0.0, 1.0);
                if (cover > 0) put(x, y, c, alpha * cover);
            }
        }
    }
    // Moves the pixels out, so it must be the last call on a canvas.
    RgbFrame take() { return std::move(frame_); }

private:
    // Clamps first, because converting an out-of-range double to a byte is undefined.
    static std::uint8_t byte(double v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0, 255.0)); }
    // Does no bounds check; rect and disc clip before calling. Alpha 0.25 takes 100 towards 200 as
    // 125.
    void put(int x, int y, Rgb c, double alpha) {
        auto* p = &frame_.rgb[(static_cast<std::size_t>(y) * frame_.width + x) * 3];
        const double v[3] = {c.r, c.g, c.b};
        for (int k = 0; k < 3; ++k)
            p[k] = byte(p[k] + (v[k] - p[k]) * alpha);
    }
    RgbFrame frame_;
};

// A night street: a car's lights come closer while red and blue lights flash on the beat
// and a figure bobs in the middle.
RgbFrame cutsceneFrame(int index, double bpm) {
    // All motion derives from the index, so a frame can be drawn without the ones before it. At
    // 120 bpm a beat lasts 10 frames.
    const double t = static_cast<double>(index) / kFps, beat = t * bpm / 60;
    Canvas c(320, 180);
    c.verticalGradient({10, 12, 40}, {60, 30, 70});
    c.disc(260, 35, 14, {235, 230, 200});
    // The remainder varies the roof lines without a generator: the first tops are 70, 82, 94 and
    // 81.
    for (int i = 0; i < 8; ++i) c.rect(i * 44 - 10, 70 + (i * 37) % 25, i * 44 + 24, 130, {25, 22, 45});  // houses
    c.rect(0, 130, 320, 180, {35, 35, 45});
    for (int i = 0; i < 6; ++i) c.rect(std::fmod(i * 70 - t * 60, 420) - 50, 152, std::fmod(i * 70 - t * 60, 420) - 20, 156, {200, 190, 90});
    // The approach takes 5 s and then holds. At 2.5 s the lamps sit 50 pixels from the centre with
    // radius 7.5; at the end it is 80 and 12.
    const double near = std::min(1.0, t / 5.0);
    const double spread = 20 + 60 * near, lampR = 3 + 9 * near;
    // On for the first half of each beat. Red then has alpha 1 and blue 0.3; in the second half
    // they swap.
    const double flash = std::fmod(beat, 1.0) < 0.5 ? 1.0 : 0.0;
    c.disc(160 - spread, 140, lampR * 2.2, {255, 250, 200}, 0.25);
    c.disc(160 + spread, 140, lampR * 2.2, {255, 250, 200}, 0.25);
    c.disc(160 - spread, 140, lampR, {255, 250, 210});
    c.disc(160 + spread, 140, lampR, {255, 250, 210});
    c.disc(160 - spread * 0.5, 122 - 8 * near, lampR * 1.2, {255, 40, 40}, 0.3 + 0.7 * flash);
    c.disc(160 + spread * 0.5, 122 - 8 * near, lampR * 1.2, {40, 80, 255}, 1.0 - 0.7 * flash);
    // Zero on the beat and 4 pixels halfway between. Only the top of the body moves, so the feet
    // stay on the road.
    const double bob = 4 * std::abs(std::sin(beat * 3.14159265));
    c.rect(150, 96 - bob, 170, 130, {15, 15, 20});
    c.disc(160, 88 - bob, 9, {15, 15, 20});
    return c.take();
}

// Coloured rings pulse out from the centre on every beat over rising equaliser bars.
RgbFrame trailerFrame(int index, double bpm) {
    const double t = static_cast<double>(index) / kFps, beat = t * bpm / 60;
    Canvas c(320, 180);
    const double hue = std::fmod(t * 0.1, 1.0);
    c.verticalGradient(mixColour({90, 30, 140}, {30, 90, 160}, hue), {250, 110, 160});
    for (int b = 0; b < 16; ++b) {
        // The offset per bar makes a wave across the row. The swing above 20 pixels shrinks to
        // half within each beat, so a bar at its full 70 would sink towards 45 and jump back on
        // the next beat.
        const double h = 20 + 50 * std::abs(std::sin(beat * 3.14159265 * 0.5 + b * 0.7)) * (1 - std::fmod(beat, 1.0) * 0.5);
        c.rect(b * 20 + 2, 180 - h, b * 20 + 18, 180, {255, 230, 120}, 0.8);
    }
    for (int k = 0; k < 3; ++k) {
        // Ring k ends a beat at the age where ring k + 1 begins the next, so three rings look like
        // one endless stream. The radius grows by 45 pixels a beat while the alpha drops from 0.8
        // and reaches zero at about 2.7 beats.
        const double age = std::fmod(beat, 1.0) + k;
        c.disc(160, 80, 15 + age * 45, {255, 255, 255}, std::max(0.0, 0.8 - age * 0.3), 11 + age * 45);
    }
    c.disc(160, 80, 22 + 4 * (1 - std::fmod(beat, 1.0)), {255, 240, 250});
    c.disc(153, 75, 3, {40, 20, 60});
    c.disc(167, 75, 3, {40, 20, 60});
    return c.take();
}

void writeCutscene(Pack& pack, const MusicCue& music, RgbFrame (*draw)(int, double)) {
    const auto track = renderMusic(music);
    // The count comes from the rendered sound, so picture and sound end within half a frame of
    // each other: 4 s of samples gives 80 frames. The text file must carry this same number.
    const int frames = static_cast<int>(std::lround(static_cast<double>(track.size()) / synth::kRate * kFps));
    const double bpm = music.bpm;
    const std::string name = "assets/videos/" + music.name;
    pack.bytes(name + ".webm", encodeWebm(320, 180, kFps, frames, [&](int i) { return draw(i, bpm); }));
    pack.text(name + ".txt", std::to_string(frames));
    pack.bytes(name + ".ogg", encodeOgg(track, 1, synth::kRate, 0.0f));
}

}  // namespace

void generateVideos(Pack& pack) {
    // The probe only has to open: a second of slowly brightening colour.
    pack.bytes("assets/videos/DO NOT DELETE OR GAME WILL CRASH/dontDelete.webm",
               encodeWebm(64, 64, 10, 10, [](int i) {
                   Canvas c(64, 64);
                   // Each moving channel climbs by 20 a frame and reaches 180 at index 9, within a
                   // byte.
                   c.verticalGradient({20.0 * i, 40, 90}, {120, 20.0 * i, 160});
                   return c.take();
               }));
    // The cue's bpm also drives the drawing, so changing the tempo here moves the flashes and the
    // bobbing with the music.
    writeCutscene(pack, {.name = "QRVunitCutscene", .bpm = 120, .bars = 2, .key = 52, .minor = true, .sting = true, .seed = 31},
                  cutsceneFrame);
    writeCutscene(pack, {.name = "trailer", .bpm = 120, .bars = 3, .key = 60, .sting = true, .seed = 32}, trailerFrame);
}

}  // namespace assetgen
