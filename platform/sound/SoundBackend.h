#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/sound/PcmData.h"
#include "platform/sound/SoundTransform.h"

namespace platform {

// A decoded clip made ready for one backend (an uploaded buffer, or just the PCM).
class SoundClip {
public:
    explicit SoundClip(std::shared_ptr<const PcmData> pcm) : pcm_(std::move(pcm)) {}
    virtual ~SoundClip() = default;
    const PcmData& pcm() const { return *pcm_; }

private:
    std::shared_ptr<const PcmData> pcm_;
};

// One clip playing once from a start point to its end.
class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    // Milliseconds from the start of the clip; its duration once it has played to the end.
    virtual double positionMs() = 0;
    // True once the clip has played to its end (never after stop()).
    virtual bool ended() = 0;
    virtual void setTransform(const SoundTransform& transform) = 0;
    virtual void stop() = 0;
};

// A voice fed while it plays: 16-bit stereo frames at 44.1 kHz, queued in order.
class StreamVoice : public SoundVoice {
public:
    static constexpr int kRate = 44100;
    // Frames queued that have not played yet.
    virtual std::int64_t framesAhead() = 0;
    virtual void queue(const std::vector<std::int16_t>& stereo) = 0;
    // Nothing more comes: ended() once the queued frames have played.
    virtual void finish() = 0;
};

// Where voices are mixed: an audio device, or the virtual clock.
class SoundBackend {
public:
    virtual ~SoundBackend() = default;
    // Whether an upload keeps a copy of the samples of its own (counted against DecodeBudget
    // while the clip lives).
    virtual bool copiesSamples() const { return false; }
    virtual std::shared_ptr<SoundClip> upload(std::shared_ptr<const PcmData> pcm) = 0;
    // Starts a voice at startMs (0 <= startMs < the clip's duration); null when none can be had.
    virtual std::unique_ptr<SoundVoice> start(const std::shared_ptr<SoundClip>& clip, double startMs,
                                              const SoundTransform& transform) = 0;
    // A voice that plays what is queued to it; null when none can be had.
    virtual std::unique_ptr<StreamVoice> startStream(const SoundTransform& transform) = 0;
};

}  // namespace platform
