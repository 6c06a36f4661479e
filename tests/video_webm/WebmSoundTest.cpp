/*
 * Checks the Vorbis side of video playback, from the decoded samples to the sound that plays them.
 * With sound asked for, the demuxer hands out stereo float samples, the player gathers them in
 * outputSound, and sample requests from the sound system drain that buffer. Some tests fill the
 * buffer by hand, others let a whole video run on a manual clock. The fixture sets up the shared
 * clock, sound backend and log sink, and skips its tests when no tone video was built.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/sound/SoundSystem.h"
#include "platform/sound/VirtualSoundBackend.h"
#include "platform/time/Clock.h"
#include "tests/video_webm/PackVideos.h"
#include "video/webm/VideoLog.h"
#include "video/webm/WebmDemuxer.h"
#include "video/webm/WebmPlayer.h"

namespace {

using video::WebmDemuxer;
using video::WebmIoFile;
using video::WebmPlayer;

#ifdef VEXO_VORBIS_VIDEO
const std::string kToneVideo = VEXO_VORBIS_VIDEO;  // 1 s of VP8 at 10 fps and a 441 Hz stereo tone
#else
const std::string kToneVideo;
#endif

// Copies the bytes into floats, since a byte buffer cannot portably be read through a float
// pointer. Leftover bytes short of a whole float are dropped.
std::vector<float> floats(const std::vector<uint8_t>& bytes) {
    std::vector<float> out(bytes.size() / 4);
    std::memcpy(out.data(), bytes.data(), out.size() * 4);
    return out;
}

// Sign changes of the left channel per second of 44.1 kHz stereo samples.
double crossingsPerSecond(const std::vector<float>& stereo) {
    int crossings = 0;
    // Left samples sit at the even indices, so the step is 2. A sine changes sign twice a period,
    // which turns 441 Hz into 882 crossings a second.
    for (size_t i = 2; i < stereo.size(); i += 2) crossings += (stereo[i - 2] < 0) != (stereo[i] < 0);
    return crossings / (stereo.size() / 2 / 44100.0);
}

class WebmSoundTest : public testing::Test {
protected:
    void SetUp() override {
        // Skipping leaves out the test body, but TearDown still runs and must cope with a setup
        // that went no further than this.
        if (kToneVideo.empty()) GTEST_SKIP() << "no ffmpeg to make the video with a Vorbis track";
        clock->set(5000);
        platform::setClock(clock);
        platform::SoundSystem::instance().setBackend(std::make_shared<platform::VirtualSoundBackend>());
        video::videoLogSink() = [this](const std::string& line, const char*, unsigned) {
            messages.push_back(line);
        };
    }
    void TearDown() override {
        platform::SoundSystem::instance().reset();
        platform::setClock(std::make_shared<platform::SystemClock>());
        video::videoLogSink() = nullptr;
    }
    // One display frame: the clock moves, the sound is asked for more, enter-frame is broadcast.
    void frame(double ms) {
        clock->advance(ms);
        platform::SoundSystem::instance().update();
        platform::Event enter(platform::Event::ENTER_FRAME);
        player->dispatchEvent(enter);
    }

    std::shared_ptr<platform::ManualClock> clock = std::make_shared<platform::ManualClock>();
    std::shared_ptr<WebmPlayer> player = std::make_shared<WebmPlayer>();
    std::vector<std::string> messages;
};

TEST_F(WebmSoundTest, TheVorbisTrackIsDecodedOnlyWhenSoundIsAsked) {
    // The file does hold a sound track, yet without the second argument the demuxer reports none.
    WebmIoFile silentIo(kToneVideo);
    WebmDemuxer silent(silentIo);
    EXPECT_FALSE(silent.info().hasSound);

    WebmIoFile io(kToneVideo);
    WebmDemuxer demuxer(io, true);
    ASSERT_TRUE(demuxer.info().hasSound) << demuxer.soundError();
    int videoFrames = 0;
    std::vector<uint8_t> samples;
    const WebmDemuxer::FrameCallback onVideo = [&](double, const std::vector<uint8_t>&) { ++videoFrames; };
    const WebmDemuxer::FrameCallback onAudio = [&](double, const std::vector<uint8_t>& bytes) {
        // Two channels of four bytes each make 8 bytes a frame.
        EXPECT_EQ(bytes.size() % 8, 0u) << "whole stereo float frames";
        samples.insert(samples.end(), bytes.begin(), bytes.end());
    };
    while (demuxer.hasMore()) demuxer.step(onVideo, onAudio);
    EXPECT_EQ(videoFrames, 10);
    EXPECT_EQ(demuxer.error(), "");
    const auto stereo = floats(samples);
    // The slack of 2048 frames is about 46 ms.
    EXPECT_NEAR(stereo.size() / 2.0, 44100, 2048) << "one second of sound";
    EXPECT_NEAR(crossingsPerSecond(stereo), 882, 20) << "the 441 Hz tone";
    float peak = 0;
    for (float s : stereo) peak = std::max(peak, std::abs(s));
    // The lower bound rules out silence; the upper one leaves a little room above 1 because lossy
    // decoding can overshoot full scale.
    EXPECT_GT(peak, 0.05f);
    EXPECT_LE(peak, 1.01f);
}

TEST_F(WebmSoundTest, ASampleRequestGetsSilenceFirstThenTheBufferedBytes) {
    player->fuck(std::make_shared<WebmIoFile>(kToneVideo), true);
    ASSERT_TRUE(WebmPlayer::BLANK_BYTES);
    // 32768 bytes are 4096 stereo frames, about 93 ms at 44.1 kHz.
    EXPECT_EQ(*WebmPlayer::BLANK_BYTES, std::vector<uint8_t>(32768, 0));
    player->outputSound.assign(10000, 7);
    platform::SampleDataEvent request(0);
    player->generateSound(request);
    ASSERT_EQ(request.data.size(), 32768u);
    // With 10000 bytes buffered, the request is padded at the front with 32768 - 10000 = 22768
    // zero bytes, and the sound follows.
    EXPECT_EQ(std::vector<uint8_t>(request.data.begin(), request.data.begin() + 22768), std::vector<uint8_t>(22768, 0));
    EXPECT_EQ(std::vector<uint8_t>(request.data.begin() + 22768, request.data.end()), std::vector<uint8_t>(10000, 7));
    EXPECT_TRUE(player->outputSound.empty());

    player->outputSound.assign(40000, 1);
    platform::SampleDataEvent full(0);
    player->generateSound(full);
    EXPECT_EQ(full.data, std::vector<uint8_t>(32768, 1));
    // A full request takes the oldest 32768 bytes and leaves 7232.
    EXPECT_EQ(player->outputSound.size(), 40000u - 32768u) << "the rest waits for the next request";
}

TEST_F(WebmSoundTest, SoundThatNobodyTakesStaysBounded) {
    player->fuck(std::make_shared<WebmIoFile>(kToneVideo), true);
    // One packet is 4096 frames of 8 bytes, and no sample request drains the buffer between the
    // calls.
    const std::vector<uint8_t> packet(4096 * 8, 3);
    for (int i = 0; i < 400; ++i) player->outputAudioFrame(0, packet);  // 50 MB offered
    EXPECT_LE(player->outputSound.size(), WebmPlayer::kMaxBufferedSound);
    // A buffer cut inside a frame would shift the samples that follow, swapping channels or
    // splitting floats.
    EXPECT_EQ(player->outputSound.size() % 8, 0u) << "whole frames only";
}

TEST_F(WebmSoundTest, ThePlayingVideoFeedsItsSoundUntilItStops) {
    player->fuck(std::make_shared<WebmIoFile>(kToneVideo), true);
    player->play();
    ASSERT_TRUE(player->sound);
    ASSERT_TRUE(player->soundChannel) << "the sound plays with the video";
    std::vector<uint8_t> heard;
    // Priority -1 runs this listener after those of the default priority 0, so it sees the data
    // once the player has filled it in.
    player->sound->addEventListener(
        platform::SampleDataEvent::SAMPLE_DATA,
        [&](platform::Event& e) {
            const auto& data = e.as<platform::SampleDataEvent>()->data;
            heard.insert(heard.end(), data.begin(), data.end());
        },
        -1);
    // The player drops its channel when it stops, so a reference is kept here to look at the
    // channel afterwards.
    auto channel = player->soundChannel;
    // 200 display frames are about 3.3 s, ample for the one-second video.
    for (int i = 0; i < 200 && player->playing; ++i) frame(1000.0 / 60);
    EXPECT_FALSE(player->playing);
    EXPECT_EQ(player->sound, nullptr) << "a stopped player lets its sound go";
    EXPECT_EQ(player->soundChannel, nullptr);
    EXPECT_EQ(channel->position(), 0) << "and its channel is stopped";
    const auto stereo = floats(heard);
    size_t loud = 0;
    for (float s : stereo) loud += std::abs(s) > 0.01f;
    // One second of stereo is 88200 values, so this asks for more than half of them to be audible.
    EXPECT_GT(loud, 44100u) << "most of the tone reached the sound";
    // The text after << is evaluated just on failure, so front() is not called on an empty list.
    EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(WebmSoundTest, WithoutSoundOutputNothingIsDecodedOrPlayed) {
    player->fuck(std::make_shared<WebmIoFile>(kToneVideo), false);
    player->play();
    for (int i = 0; i < 30; ++i) frame(1000.0 / 60);
    EXPECT_EQ(player->sound, nullptr);
    EXPECT_TRUE(player->outputSound.empty());
    EXPECT_EQ(platform::SoundSystem::instance().playingChannels(), 0);
}

}  // namespace

namespace {

// The tone video with the rate of its Vorbis identification header replaced.
std::string toneVideoAtRate(uint32_t rate) {
    auto bytes = packvideos::readAll(kToneVideo);
    const std::string id = "\x01vorbis";
    // In the identification header the type byte and the name take 7 bytes, the version 4 and the
    // channel count 1, which puts the rate at offset 12. It is stored low byte first: 8000 is
    // 0x1F40, written 40 1F 00 00.
    auto at = std::search(bytes.begin(), bytes.end(), id.begin(), id.end());
    EXPECT_NE(at, bytes.end());
    for (int i = 0; i < 4; ++i) at[12 + i] = uint8_t(rate >> (8 * i));
    return packvideos::writeFixture("tone-" + std::to_string(rate) + ".webm", bytes);
}

}  // namespace

TEST_F(WebmSoundTest, ASoundTrackOfAnUnusableRateIsLeftOutAndTheVideoPlays) {
    // Resampled to the output rate, a track of a few hertz would give thousands of frames
    // for each it holds: outside 8 kHz to 192 kHz the sound is left out.
    for (auto [rate, kept] : {std::pair{1u, false}, {7999u, false}, {8000u, true}, {192001u, false}}) {
        SCOPED_TRACE(rate);
        WebmIoFile io(toneVideoAtRate(rate));
        WebmDemuxer demuxer(io, true);
        EXPECT_EQ(demuxer.info().hasSound, kept);
        // A reason is given exactly when the sound was left out.
        EXPECT_EQ(demuxer.soundError().empty(), kept) << demuxer.soundError();
        int frames = 0;
        std::size_t sound = 0;
        while (demuxer.hasMore())
            demuxer.step([&](double, const std::vector<uint8_t>&) { ++frames; },
                         [&](double, const std::vector<uint8_t>& samples) { sound += samples.size(); });
        EXPECT_EQ(frames, 10);
        // If the track holds 44100 frames, reading them as 8000 Hz stretches them to about 5.5 s,
        // or some 1.9 MB of output, well under these 8 MiB.
        EXPECT_LT(sound, std::size_t(8) << 20);
    }
}
