#include "platform/sound/VirtualSoundBackend.h"

#include <algorithm>

#include "platform/time/Clock.h"

namespace platform {
namespace {

class VirtualVoice : public SoundVoice {
public:
    VirtualVoice(std::shared_ptr<SoundClip> clip, double startMs)
        : clip_(std::move(clip)), startMs_(startMs), startedAt_(clock().monotonicMs()) {}

    double positionMs() override { return std::min(clip_->pcm().durationMs(), unclamped()); }
    bool ended() override { return !stopped_ && unclamped() >= clip_->pcm().durationMs(); }
    void setTransform(const SoundTransform&) override {}
    void stop() override { stopped_ = true; }

private:
    double unclamped() const { return startMs_ + (clock().monotonicMs() - startedAt_); }

    std::shared_ptr<SoundClip> clip_;
    double startMs_;
    double startedAt_;
    bool stopped_ = false;
};

}  // namespace

std::shared_ptr<SoundClip> VirtualSoundBackend::upload(std::shared_ptr<const PcmData> pcm) {
    return std::make_shared<SoundClip>(std::move(pcm));
}

std::unique_ptr<SoundVoice> VirtualSoundBackend::start(const std::shared_ptr<SoundClip>& clip,
                                                       double startMs, const SoundTransform&) {
    return std::make_unique<VirtualVoice>(clip, startMs);
}

}  // namespace platform
