#pragma once
#include <memory>
#include <string>

#include "platform/sound/SoundBackend.h"

namespace platform {

// Mixes voices on an OpenAL Soft device (the default output; with
// ALSOFT_DRIVERS=null a device that plays to nowhere in real time).
class OpenAlSoundBackend : public SoundBackend {
public:
    struct Device;

    // Null, with `error` set, when no device or context could be opened.
    static std::shared_ptr<OpenAlSoundBackend> open(std::string& error);
    explicit OpenAlSoundBackend(std::shared_ptr<Device> device) : device_(std::move(device)) {}

    // The device holds each uploaded clip's samples in buffers of its own.
    bool copiesSamples() const override { return true; }
    std::shared_ptr<SoundClip> upload(std::shared_ptr<const PcmData> pcm) override;
    std::unique_ptr<SoundVoice> start(const std::shared_ptr<SoundClip>& clip, double startMs,
                                      const SoundTransform& transform) override;
    std::unique_ptr<StreamVoice> startStream(const SoundTransform& transform) override;

private:
    std::shared_ptr<Device> device_;
};

}  // namespace platform
