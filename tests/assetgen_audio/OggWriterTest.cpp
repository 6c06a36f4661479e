/*
 * Encodes generated samples to Ogg in memory and decodes them again, judging the encoder by what
 * comes back. Float samples go in and 16-bit samples come out of a lossy codec, so the checks look
 * at length, level and sign instead of exact values. Repeatable output and refused input are
 * covered as well.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/sound/OggDecoder.h"
#include "tools/assetgen/audio/OggWriter.h"

namespace {

// Samples are interleaved, and the second channel is the first with its sign flipped, so both have
// the same level.
std::vector<float> sine(int channels, int frames, double hz, float gain) {
    std::vector<float> out;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            out.push_back(gain * static_cast<float>(std::sin(2 * std::numbers::pi * hz * i / 44100)) * (c == 0 ? 1.0f : -1.0f));
    return out;
}

// Walks one channel of interleaved samples and returns its level relative to full scale, or 0 when
// there are none.
double rms(const std::vector<std::int16_t>& samples, int channels, int channel) {
    double sum = 0;
    std::size_t n = 0;
    for (std::size_t i = channel; i < samples.size(); i += channels, ++n) sum += double(samples[i]) * samples[i];
    return n ? std::sqrt(sum / n) / 32768.0 : 0.0;
}

TEST(OggWriter, RoundTripsMonoAndStereoWithExactLength) {
    for (int channels : {1, 2}) {
        for (int frames : {1, 4096, 44100 + 17}) {
            SCOPED_TRACE(testing::Message() << channels << " channels, " << frames << " frames");
            const auto pcm = sine(channels, frames, 440, 0.5f);
            const auto bytes = assetgen::encodeOgg(pcm, channels);
            const auto decoded = platform::decodeOgg(bytes.data(), bytes.size(), "test");
            EXPECT_EQ(decoded.channels, channels);
            EXPECT_EQ(decoded.rate, 44100);
            EXPECT_EQ(decoded.frames(), frames);
            // Short clips are checked for length only; a single frame holds just sin(0), which is
            // silence.
            if (frames > 4096) {
                // A sine of peak 0.5 has an RMS of 0.5 / sqrt(2), about 0.354.
                for (int c = 0; c < channels; ++c) EXPECT_NEAR(rms(decoded.samples, channels, c), 0.5 / std::sqrt(2.0), 0.05);
            }
        }
    }
}

// Ogg pages carry a stream serial number, so that too must be the same on every run.
TEST(OggWriter, SameInputGivesSameBytes) {
    const auto pcm = sine(2, 30000, 330, 0.4f);
    EXPECT_EQ(assetgen::encodeOgg(pcm, 2), assetgen::encodeOgg(pcm, 2));
}

TEST(OggWriter, ClipsLoudInputInsteadOfWrapping) {
    const std::vector<float> loud(20000, 5.0f), quietThenLoud = [] {
        std::vector<float> v(20000, 0.0f);
        for (std::size_t i = 10000; i < v.size(); ++i) v[i] = -7.0f;
        return v;
    }();
    for (const auto& pcm : {loud, quietThenLoud}) {
        const auto bytes = assetgen::encodeOgg(pcm, 1);
        const auto decoded = platform::decodeOgg(bytes.data(), bytes.size(), "test");
        ASSERT_EQ(decoded.frames(), 20000);
        // Held at full scale: the second half is near the rail with the input's sign, never flipped.
        const std::int16_t s = decoded.samples[15000];
        EXPECT_GT(std::abs(int(s)), 25000);
        EXPECT_EQ(s > 0, pcm[15000] > 0);
    }
}

TEST(OggWriter, RejectsUnsupportedLayouts) {
    // 300 divides evenly by 3, so the first refusal is due to the channel count and not to an
    // incomplete frame.
    const std::vector<float> pcm(300, 0.0f);
    EXPECT_THROW(assetgen::encodeOgg(pcm, 3), std::runtime_error);
    EXPECT_THROW(assetgen::encodeOgg(std::vector<float>(301, 0.0f), 2), std::runtime_error);
    EXPECT_THROW(assetgen::encodeOgg(pcm, 1, 0), std::runtime_error);
}

}  // namespace
