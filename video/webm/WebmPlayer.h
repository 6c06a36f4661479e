#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/sound/SampleDataEvent.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"
#include "video/webm/VpxDecoder.h"
#include "video/webm/WebmDemuxer.h"
#include "video/webm/WebmIo.h"

namespace video {

// Plays one WebM file as a bitmap display object: on every enter-frame it decodes
// the frames whose time has come on the platform clock (at most one per step) into
// its own bitmap, and reports "play", "stop", "complete" and "restart".
class WebmPlayer : public platform::Bitmap {
public:
    WebmPlayer() = default;
    ~WebmPlayer() override;
    std::string className() const override { return "WebmPlayer"; }

    // Bytes handed to the sound per sample request: 4096 stereo float frames.
    static constexpr int BYTES_PER_SAMPLE = 32768;
    // Decoded sound kept at most: about 24 s.
    static constexpr std::size_t kMaxBufferedSound = 8u << 20;
    // Silence that pads sample requests; made by the first open.
    static inline std::shared_ptr<const std::vector<uint8_t>> BLANK_BYTES;

    // Opens a file: a new decoder and an opaque black bitmap of the stream's size.
    // Does not stop a running playback. Throws VideoError for a file that is not a
    // playable video; the player is then left as it was. With soundEnabled the video's
    // Vorbis track plays through a sample-data sound while the video plays.
    void fuck(std::shared_ptr<WebmIo> io, bool soundEnabled = true);
    void play();
    // Stops and releases the bitmap, the decoder and the file; reports "stop" unless `quiet`.
    void stop(bool quiet = false);
    void restart();
    // False pauses, true resumes.
    void changePlaying(bool flag);
    void removePause();
    void dispose();

    void onSpriteEnterFrame();
    void stepVideoFrame();
    void decodeVideoFrame(double time, const std::vector<uint8_t>& data);
    // Keeps decoded samples for the sound (only with sound output).
    void outputAudioFrame(double time, const std::vector<uint8_t>& data);
    // Fills one sample request: silence first, then up to BYTES_PER_SAMPLE buffered bytes.
    void generateSound(platform::SampleDataEvent& event);

    // Seconds on the platform clock since the video's time 0.
    double getElapsedTime() const;
    double elapsedTimeDiff() const;

    double frameRate = 0;
    double duration = 0;
    bool soundEnabled = false;
    double startTime = 0;
    double lastDecodedVideoFrame = 0;
    double lastRequestedVideoFrame = 0;
    bool playing = false;
    int32_t renderedCount = 0;
    int32_t renderedCount2 = 0;
    double lastDecodedVideoFrame2 = 0;
    double fkingElapsed = 0;
    bool wasHitOnce = false;
    // Decoded samples waiting for the sound.
    std::vector<uint8_t> outputSound;
    std::shared_ptr<platform::Sound> sound;
    std::shared_ptr<platform::SoundChannel> soundChannel;

private:
    // The platform timer in seconds, 0 when it reads 0 or less.
    static double now();
    // One message per open for frames that are skipped.
    void reportSkippedFrame(const std::string& why);
    void stopListening();
    // Stops listening to the sound and drops it and its channel.
    void releaseSound();

    std::shared_ptr<WebmIo> io_;
    std::unique_ptr<VpxDecoder> vpxDecoder;
    std::unique_ptr<WebmDemuxer> webmDecoder;
    uint64_t enterFrameListener_ = 0;
    uint64_t sampleDataListener_ = 0;
    bool skipReported_ = false;
    bool errorReported_ = false;
};

}  // namespace video
