#pragma once
#include "platform/sound/SoundBackend.h"

namespace platform {

// Plays nothing: a voice's position runs with platform::clock(), so a
// ManualClock makes every position exact and every run repeatable.
class VirtualSoundBackend : public SoundBackend {
public:
    std::shared_ptr<SoundClip> upload(std::shared_ptr<const PcmData> pcm) override;
    std::unique_ptr<SoundVoice> start(const std::shared_ptr<SoundClip>& clip, double startMs,
                                      const SoundTransform& transform) override;
    std::unique_ptr<StreamVoice> startStream(const SoundTransform& transform) override;
};

}  // namespace platform
