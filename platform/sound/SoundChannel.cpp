/*
 * Runs one play of a sound, either over a fixed clip or as a stream that asks its source for
 * samples. A channel is PLAYING while it has a voice, AT_END when it started past the clip, and
 * DONE after stop() or release(). SoundSystem drives it through feed(), reachedEnd(), release()
 * and complete(), in that order. Once a voice is freed, stream_ must be cleared with it, as it
 * points into the same object.
 */
#include "platform/sound/SoundChannel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/display/Event.h"
#include "platform/sound/SampleDataEvent.h"
#include "platform/sound/SoundSystem.h"

namespace platform {

namespace {
// Frames looked at for a peak level: about 23 ms at 44.1 kHz.
constexpr std::int64_t kPeakWindow = 1024;
// A stream asks for more while less than this is queued: about 0.2 s.
constexpr std::int64_t kStreamAhead = 8192;
// A sample-data answer larger than this is cut: a listener cannot exhaust memory.
constexpr std::size_t kMaxAnswerFrames = 1 << 16;

// The caller must ensure data holds 8 bytes for each frame. Values are copied out because a byte
// buffer need not be aligned for floats. NaN and infinity become silence, 1.5 is clamped to 32767,
// and -1 gives -32767.
std::vector<std::int16_t> toPcm16(const std::vector<std::uint8_t>& data, std::size_t frames) {
    std::vector<std::int16_t> out(frames * 2);
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sample;
        std::memcpy(&sample, data.data() + i * 4, 4);
        const float clamped = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
        out[i] = static_cast<std::int16_t>(std::lrint(clamped * 32767.0f));
    }
    return out;
}
}  // namespace

SoundChannel::SoundChannel(std::shared_ptr<const PcmData> pcm, std::unique_ptr<SoundVoice> voice,
                           const SoundTransform& transform)
    : pcm_(std::move(pcm)), voice_(std::move(voice)), transform_(transform),
      state_(voice_ ? State::PLAYING : State::AT_END) {}

// The voice must not be null. Feeding here queues the first samples before the system's next
// update, so the source's listener runs during construction.
SoundChannel::SoundChannel(std::weak_ptr<EventDispatcher> source, std::unique_ptr<StreamVoice> voice,
                           const SoundTransform& transform)
    : voice_(std::move(voice)), source_(std::move(source)), transform_(transform), state_(State::PLAYING) {
    stream_ = static_cast<StreamVoice*>(voice_.get());
    feed();
}

SoundChannel::~SoundChannel() = default;

void SoundChannel::feed() {
    while (stream_ && state_ == State::PLAYING && !sourceDone_ && stream_->framesAhead() < kStreamAhead) {
        SampleDataEvent request(framesAsked_);
        if (auto source = source_.lock()) source->dispatchEvent(request);
        // Division drops a trailing partial frame: 20 bytes give 2 frames. If the source is gone
        // the answer stays empty, which gives 0 frames and ends the stream below.
        const std::size_t frames =
            std::min(request.data.size() / SampleDataEvent::kBytesPerFrame, kMaxAnswerFrames);
        stream_->queue(toPcm16(request.data, frames));
        framesAsked_ += double(frames);
        // A short answer is still queued and heard: 2047 frames play and then end the sound, while
        // 2048 keep it asking.
        if (frames < std::size_t(SampleDataEvent::kMinFrames)) {
            sourceDone_ = true;
            stream_->finish();
        }
    }
}

int SoundChannel::position() const {
    double ms = 0;
    if (state_ == State::PLAYING) ms = voice_->positionMs();
    else if (state_ == State::AT_END && pcm_) ms = pcm_->durationMs();
    return static_cast<int>(std::floor(std::max(0.0, ms)));
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
    transform_ = transform;
    if (voice_) voice_->setTransform(transform_);
}

void SoundChannel::stop() {
    auto keepAlive = weak_from_this().lock();  // the system may hold the last reference
    if (voice_) voice_->stop();
    voice_.reset();
    stream_ = nullptr;
    state_ = State::DONE;
    // Cancels a completion already waiting, when a listener stops this channel between release()
    // and complete().
    completePending_ = false;
    SoundSystem::instance().remove(this);
}

bool SoundChannel::reachedEnd() const {
    return state_ == State::AT_END || (state_ == State::PLAYING && voice_->ended());
}

void SoundChannel::release() {
    voice_.reset();
    stream_ = nullptr;
    state_ = State::DONE;
    completePending_ = true;
}

void SoundChannel::complete() {
    if (!completePending_) return;  // stopped by an earlier listener of this update
    completePending_ = false;
    Event event(SOUND_COMPLETE);
    dispatchEvent(event);
}

double SoundChannel::peak(int side) const {
    if (state_ != State::PLAYING || !pcm_ || pcm_->channels < 1) return 0;
    double volume = std::isfinite(transform_.volume) ? std::max(0.0, transform_.volume) : 0.0;
    // At 500 ms and 44100 Hz the window starts at frame 22050 and covers up to 1024 frames. A
    // position at the end leaves it empty, so the peak is 0.
    std::int64_t first = static_cast<std::int64_t>(voice_->positionMs() * pcm_->rate / 1000.0);
    first = std::clamp<std::int64_t>(first, 0, pcm_->frames());
    std::int64_t last = std::min(pcm_->frames(), first + kPeakWindow);
    // Mono clips have only channel 0, so both sides read it.
    int channel = std::min(side, pcm_->channels - 1);
    int highest = 0;
    for (std::int64_t f = first; f < last; ++f)
        highest = std::max(highest, std::abs(static_cast<int>(pcm_->samples[f * pcm_->channels + channel])));
    return std::min(1.0, highest / 32768.0 * volume);
}

}  // namespace platform
