/*
 * Plays clips and streamed sound through OpenAL. The backend, its clips and its voices share one
 * Device, which closes when the last of them lets go. A clip owns an AL buffer and each of its
 * voices owns a source playing it, while a stream voice owns both a source and a queue of short
 * buffers. AL calls act on the current context, so bind() has to come before them, directly or
 * through a helper such as sourceState or dropPlayed. Failures to get a source or buffer come back
 * as null pointers.
 */
#include "platform/sound/OpenAlSoundBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "platform/runtime/DecodeBudget.h"

namespace platform {

// One device and its context; buffers and sources keep it alive.
struct OpenAlSoundBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    // Filled in by open(); without the extension a stereo source keeps its fixed speaker angles
    // and pan has no effect on it.
    bool stereoAngles = false;

    Device() = default;
    // A copy would destroy the same context and close the same device twice.
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    // The order matters: a context should not be current when destroyed, and a device cannot be
    // closed while it still has contexts. The null tests cover an open() that failed halfway.
    ~Device() {
        if (context) {
            if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) alcCloseDevice(device);
    }

    // Makes this context current before any AL call.
    void bind() const {
        if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
};

namespace {

using Device = OpenAlSoundBackend::Device;

// Source gain can exceed 1 (group volumes amplify) up to this.
constexpr float kMaxGain = 4.0f;

// Volume and pan of a source: a mono source moves on a half circle in front of the
// listener, a stereo one turns its two speakers (when the device can).
void applyTransform(const Device& device, ALuint source, int channels, const SoundTransform& t) {
    device.bind();
    // NaN, infinite and negative volumes all become silence; a pan that is not finite becomes the
    // centre.
    double volume = std::isfinite(t.volume) && t.volume > 0 ? t.volume : 0.0;
    double pan = std::isfinite(t.pan) ? std::clamp(t.pan, -1.0, 1.0) : 0.0;
    alSourcef(source, AL_GAIN, static_cast<float>(std::min(volume, double(kMaxGain))));
    if (channels == 1) {
        // The point stays at distance 1 from the listener, so panning does not change the loudness
        // through distance. A pan of 0.6 gives x = 0.6 and z = -0.8.
        alSource3f(source, AL_POSITION, static_cast<float>(pan), 0.0f, static_cast<float>(-std::sqrt(1.0 - pan * pan)));
    } else if (device.stereoAngles) {
        // Both speakers turn toward the pan side; at 0 they sit at +-30 degrees.
        constexpr double kSixth = std::numbers::pi / 6;
        // Angles count counter-clockwise, so the right side is negative. A pan of 1 shifts by 60
        // degrees and puts the speakers at -30 and -90; a pan of -1 puts them at 90 and 30.
        double shift = pan * 2 * kSixth;
        ALfloat angles[2] = {static_cast<ALfloat>(kSixth - shift), static_cast<ALfloat>(-kSixth - shift)};
        alSourcefv(source, AL_STEREO_ANGLES, angles);
    }
}

ALint sourceState(const Device& device, ALuint source) {
    device.bind();
    // If the query fails the value stays as set here, and the source counts as stopped.
    ALint s = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &s);
    return s;
}

// A new source with the settings every voice shares; 0 when none can be had.
ALuint newSource(const Device& device) {
    device.bind();
    // Clears an error left by earlier calls, so that the check below speaks only of alGenSources.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    alSourcei(source, AL_LOOPING, AL_FALSE);
    // Positions are relative to the listener, which is what lets applyTransform place a sound in
    // front with a negative z.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    // The default maximum is 1, which would cut off any amplification.
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    return source;
}

// Owns the AL buffer of one clip. The budget charge is held for as long as the clip lives, because
// AL keeps its own copy of the samples next to the PcmData.
class OpenAlClip : public SoundClip {
public:
    // The size is read through this->pcm(), since the parameter of the same name has already been
    // moved into the base.
    OpenAlClip(std::shared_ptr<const PcmData> pcm, std::shared_ptr<Device> device, ALuint buffer)
        : SoundClip(std::move(pcm)),
          device_(std::move(device)),
          buffer_(buffer),
          held_(DecodeBudget::charge(this->pcm().samples.size() * sizeof(std::int16_t))) {}
    ~OpenAlClip() override {
        device_->bind();
        alDeleteBuffers(1, &buffer_);
    }
    ALuint buffer() const { return buffer_; }

private:
    std::shared_ptr<Device> device_;
    ALuint buffer_;
    std::shared_ptr<const void> held_;  // the buffer's copy of the samples
};

// Plays one clip once on a source of its own. It holds the clip because AL does not delete a
// buffer that is still attached to a source; the destructor deletes the source before the clip is
// released.
class OpenAlVoice : public SoundVoice {
public:
    OpenAlVoice(std::shared_ptr<Device> device, std::shared_ptr<OpenAlClip> clip, ALuint source, double startMs,
                ALint startFrame)
        : device_(std::move(device)),
          clip_(std::move(clip)),
          source_(source),
          startMs_(startMs),
          startFrame_(startFrame) {}
    ~OpenAlVoice() override {
        device_->bind();
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }

    double positionMs() override {
        if (stopped_) return 0;
        // A source that has run out reports offset 0, so the end is given as the full duration.
        if (state() == AL_STOPPED) return clip_->pcm().durationMs();
        ALint offset = 0;
        // With a start of 10.01 ms at 44100 Hz the start frame is 441; offset 441 reads back as
        // 10.01 ms and offset 882 as 20.01 ms.
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        // Counted from the requested start, so a start between frames reads back exactly.
        return startMs_ + static_cast<double>(offset - startFrame_) * 1000.0 / clip_->pcm().rate;
    }

    // A voice halted by stop() does not count as ended; only one that played to its end does.
    bool ended() override { return !stopped_ && state() == AL_STOPPED; }

    void setTransform(const SoundTransform& t) override { applyTransform(*device_, source_, clip_->pcm().channels, t); }

    void stop() override {
        device_->bind();
        alSourceStop(source_);
        stopped_ = true;
    }

private:
    ALint state() const { return sourceState(*device_, source_); }

    std::shared_ptr<Device> device_;
    std::shared_ptr<OpenAlClip> clip_;
    ALuint source_;
    double startMs_;
    ALint startFrame_;
    bool stopped_ = false;
};

// A source playing a queue of buffers; played buffers are dropped as the queue is topped up.
class OpenAlStreamVoice : public StreamVoice {
public:
    OpenAlStreamVoice(std::shared_ptr<Device> device, ALuint source) : device_(std::move(device)), source_(source) {}
    ~OpenAlStreamVoice() override {
        device_->bind();
        alSourceStop(source_);
        // Detaches the whole queue, which AL permits only on a source that is not playing, hence
        // the stop before it. Buffers still attached could not be deleted below.
        alSourcei(source_, AL_BUFFER, 0);
        alDeleteSources(1, &source_);
        for (const auto& [buffer, frames] : buffers_) alDeleteBuffers(1, &buffer);
    }

    double positionMs() override {
        if (stopped_) return 0;
        // Comes before the offset is read, as AL counts the offset from the head of the queue:
        // played_ covers the buffers dropped, the offset the rest. It also binds the context for
        // the query.
        dropPlayed();
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        return static_cast<double>(played_ + offset) * 1000.0 / kRate;
    }
    bool ended() override {
        // Until finish() is called an empty queue is only a gap, since more sound may follow.
        if (stopped_ || !finished_) return false;
        dropPlayed();
        return buffers_.empty() || state() == AL_STOPPED;
    }
    // The channel count is fixed at 2 because queue() takes stereo samples only.
    void setTransform(const SoundTransform& t) override { applyTransform(*device_, source_, 2, t); }
    void stop() override {
        device_->bind();
        alSourceStop(source_);
        stopped_ = true;
    }

    // Frames queued but not yet heard: with 4096 queued, 2048 dropped and an offset of 500, 1548
    // are left.
    std::int64_t framesAhead() override {
        dropPlayed();
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        return queued_ - played_ - offset;
    }
    void queue(const std::vector<std::int16_t>& stereo) override {
        if (stopped_ || stereo.empty()) return;
        device_->bind();
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return;
        alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(),
                     static_cast<ALsizei>(stereo.size() * sizeof(std::int16_t)), kRate);
        alSourceQueueBuffers(source_, 1, &buffer);
        // The counters change only after AL has taken the buffer; a refused one is deleted here
        // and leaves no trace in them.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return;
        }
        // Left and right samples alternate, so two values make one frame.
        const auto frames = static_cast<std::int64_t>(stereo.size() / 2);
        buffers_.push_back({buffer, frames});
        queued_ += frames;
        // A source that ran dry (or never started) plays again from the new buffer.
        if (state() != AL_PLAYING) alSourcePlay(source_);
    }
    void finish() override { finished_ = true; }

private:
    ALint state() const { return sourceState(*device_, source_); }
    // Moves finished buffers from the queue to the played_ count. AL releases buffers in the order
    // they were queued, which is also the order of the deque.
    void dropPlayed() {
        device_->bind();
        ALint processed = 0;
        alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
        for (; processed > 0 && !buffers_.empty(); --processed) {
            auto [buffer, frames] = buffers_.front();
            // Unqueued before it is deleted, as AL refuses to delete a buffer that a source still
            // holds.
            alSourceUnqueueBuffers(source_, 1, &buffer);
            alDeleteBuffers(1, &buffer);
            buffers_.pop_front();
            played_ += frames;
        }
    }

    std::shared_ptr<Device> device_;
    ALuint source_;
    // Each AL buffer with its length in frames, oldest first.
    std::deque<std::pair<ALuint, std::int64_t>> buffers_;
    std::int64_t queued_ = 0;
    std::int64_t played_ = 0;
    bool finished_ = false;
    bool stopped_ = false;
};

}  // namespace

// Opens the default output device. On failure it sets error and returns null, and the Device
// destructor releases whatever had been opened.
std::shared_ptr<OpenAlSoundBackend> OpenAlSoundBackend::open(std::string& error) {
    auto device = std::make_shared<Device>();
    device->device = alcOpenDevice(nullptr);
    if (!device->device) {
        error = "no OpenAL output device";
        return nullptr;
    }
    device->context = alcCreateContext(device->device, nullptr);
    if (!device->context) {
        error = "no OpenAL context on the output device";
        return nullptr;
    }
    device->bind();
    // Extensions are asked of the current context, so the bind above must come first.
    device->stereoAngles = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
    return std::make_shared<OpenAlSoundBackend>(std::move(device));
}

std::shared_ptr<SoundClip> OpenAlSoundBackend::upload(std::shared_ptr<const PcmData> pcm) {
    device_->bind();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    // The clip takes over the buffer before the samples are loaded, so a failed load below deletes
    // it with the clip.
    auto clip = std::make_shared<OpenAlClip>(pcm, device_, buffer);
    ALenum format = pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm->samples.data(), static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t)),
                 pcm->rate);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return clip;
}

std::unique_ptr<SoundVoice> OpenAlSoundBackend::start(const std::shared_ptr<SoundClip>& clip, double startMs,
                                                      const SoundTransform& transform) {
    // A clip that this backend did not make has no AL buffer to play and gives null.
    auto alClip = std::dynamic_pointer_cast<OpenAlClip>(clip);
    if (!alClip) return nullptr;
    const ALuint source = newSource(*device_);
    if (source == 0) return nullptr;
    const PcmData& pcm = alClip->pcm();
    // Rounds down to a whole frame and stops at the last one: 500 ms at 44100 Hz is frame 22050,
    // and a start past the end plays just the final frame.
    ALint startFrame = static_cast<ALint>(std::min<double>(std::floor(startMs * pcm.rate / 1000.0), pcm.frames() - 1));
    // From here the voice owns the source, so the early return below deletes it too.
    auto voice = std::make_unique<OpenAlVoice>(device_, alClip, source, startMs, startFrame);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(alClip->buffer()));
    voice->setTransform(transform);
    // Set after the buffer, whose frames it counts, and before play, so that no sound is heard
    // from the beginning of the clip.
    alSourcei(source, AL_SAMPLE_OFFSET, startFrame);
    alSourcePlay(source);
    // newSource cleared the error state, so a failure in any AL call since then shows up here.
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return voice;
}

// The source is only set up here; it begins to play when queue() delivers the first samples.
std::unique_ptr<StreamVoice> OpenAlSoundBackend::startStream(const SoundTransform& transform) {
    const ALuint source = newSource(*device_);
    if (source == 0) return nullptr;
    auto voice = std::make_unique<OpenAlStreamVoice>(device_, source);
    voice->setTransform(transform);
    return voice;
}

}  // namespace platform
