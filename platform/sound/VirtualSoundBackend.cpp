/*
 * Simulates playback by arithmetic on clock readings. Each voice notes the clock when it is
 * created and works out its position from the time gone by whenever it is asked, so nothing has to
 * tick it. A clip voice is bounded by the length of its PCM, a stream voice by what has been
 * queued so far.
 */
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
    // A stopped voice does not report an end, so only a clip that ran out by itself counts as
    // ended.
    bool ended() override { return !stopped_ && unclamped() >= clip_->pcm().durationMs(); }
    void setTransform(const SoundTransform&) override {}
    void stop() override { stopped_ = true; }

private:
    // Not capped at the clip's length: started at 200 ms when the clock read 1000, it gives 700 at
    // 1500.
    double unclamped() const { return startMs_ + (clock().monotonicMs() - startedAt_); }

    std::shared_ptr<SoundClip> clip_;
    double startMs_;
    double startedAt_;
    bool stopped_ = false;
};

// Plays its queue in clock time; when the queue runs dry it waits for more, as a device does.
class VirtualStreamVoice : public StreamVoice {
public:
    VirtualStreamVoice() : startedAt_(clock().monotonicMs()) {}

    double positionMs() override { return stopped_ ? 0 : playedMs(); }
    bool ended() override { return !stopped_ && finished_ && playedMs() >= queuedMs(); }
    void setTransform(const SoundTransform&) override {}
    void stop() override { stopped_ = true; }

    std::int64_t framesAhead() override {
        return queued_ - static_cast<std::int64_t>(playedMs() * kRate / 1000.0);
    }
    void queue(const std::vector<std::int16_t>& stereo) override {
        // After a dry spell the clock restarts where the queue ran out.
        const double elapsed = clock().monotonicMs() - startedAt_;
        // With 500 ms queued and 800 elapsed, the start moves 300 later and the played time stays
        // 500. This has to come before queued_ grows, or the gap would count as playing the new
        // frames.
        if (elapsed > queuedMs()) startedAt_ += elapsed - queuedMs();
        queued_ += static_cast<std::int64_t>(stereo.size() / 2);
    }
    void finish() override { finished_ = true; }

private:
    double queuedMs() const { return queued_ * 1000.0 / kRate; }
    double playedMs() const { return std::min(queuedMs(), clock().monotonicMs() - startedAt_); }

    double startedAt_;
    std::int64_t queued_ = 0;
    bool finished_ = false;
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

std::unique_ptr<StreamVoice> VirtualSoundBackend::startStream(const SoundTransform&) {
    return std::make_unique<VirtualStreamVoice>();
}

}  // namespace platform
