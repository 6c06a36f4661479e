#include "platform/sound/OpenAlSoundBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

// One device and its context; buffers and sources keep it alive.
struct OpenAlSoundBackend::Device {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool stereoAngles = false;

    Device() = default;
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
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

class OpenAlClip : public SoundClip {
public:
    OpenAlClip(std::shared_ptr<const PcmData> pcm, std::shared_ptr<Device> device, ALuint buffer)
        : SoundClip(std::move(pcm)), device_(std::move(device)), buffer_(buffer) {}
    ~OpenAlClip() override {
        device_->bind();
        alDeleteBuffers(1, &buffer_);
    }
    ALuint buffer() const { return buffer_; }

private:
    std::shared_ptr<Device> device_;
    ALuint buffer_;
};

class OpenAlVoice : public SoundVoice {
public:
    OpenAlVoice(std::shared_ptr<Device> device, std::shared_ptr<OpenAlClip> clip, ALuint source, double startMs,
                ALint startFrame)
        : device_(std::move(device)), clip_(std::move(clip)), source_(source), startMs_(startMs),
          startFrame_(startFrame) {}
    ~OpenAlVoice() override {
        device_->bind();
        alSourceStop(source_);
        alDeleteSources(1, &source_);
    }

    double positionMs() override {
        if (stopped_) return 0;
        if (state() == AL_STOPPED) return clip_->pcm().durationMs();
        ALint offset = 0;
        alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
        // Counted from the requested start, so a start between frames reads back exactly.
        return startMs_ + static_cast<double>(offset - startFrame_) * 1000.0 / clip_->pcm().rate;
    }

    bool ended() override { return !stopped_ && state() == AL_STOPPED; }

    void setTransform(const SoundTransform& t) override {
        device_->bind();
        double volume = std::isfinite(t.volume) && t.volume > 0 ? t.volume : 0.0;
        double pan = std::isfinite(t.pan) ? std::clamp(t.pan, -1.0, 1.0) : 0.0;
        alSourcef(source_, AL_GAIN, static_cast<float>(std::min(volume, double(kMaxGain))));
        if (clip_->pcm().channels == 1) {
            alSource3f(source_, AL_POSITION, static_cast<float>(pan), 0.0f,
                       static_cast<float>(-std::sqrt(1.0 - pan * pan)));
        } else if (device_->stereoAngles) {
            // Both speakers turn toward the pan side; at 0 they sit at +-30 degrees.
            constexpr double kSixth = std::numbers::pi / 6;
            double shift = pan * 2 * kSixth;
            ALfloat angles[2] = {static_cast<ALfloat>(kSixth - shift), static_cast<ALfloat>(-kSixth - shift)};
            alSourcefv(source_, AL_STEREO_ANGLES, angles);
        }
    }

    void stop() override {
        device_->bind();
        alSourceStop(source_);
        stopped_ = true;
    }

private:
    ALint state() const {
        device_->bind();
        ALint s = AL_STOPPED;
        alGetSourcei(source_, AL_SOURCE_STATE, &s);
        return s;
    }

    std::shared_ptr<Device> device_;
    std::shared_ptr<OpenAlClip> clip_;
    ALuint source_;
    double startMs_;
    ALint startFrame_;
    bool stopped_ = false;
};

}  // namespace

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
    device->stereoAngles = alIsExtensionPresent("AL_EXT_STEREO_ANGLES") == AL_TRUE;
    return std::make_shared<OpenAlSoundBackend>(std::move(device));
}

std::shared_ptr<SoundClip> OpenAlSoundBackend::upload(std::shared_ptr<const PcmData> pcm) {
    device_->bind();
    alGetError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    auto clip = std::make_shared<OpenAlClip>(pcm, device_, buffer);
    ALenum format = pcm->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm->samples.data(),
                 static_cast<ALsizei>(pcm->samples.size() * sizeof(std::int16_t)), pcm->rate);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return clip;
}

std::unique_ptr<SoundVoice> OpenAlSoundBackend::start(const std::shared_ptr<SoundClip>& clip, double startMs,
                                                      const SoundTransform& transform) {
    auto alClip = std::dynamic_pointer_cast<OpenAlClip>(clip);
    if (!alClip) return nullptr;
    device_->bind();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    const PcmData& pcm = alClip->pcm();
    ALint startFrame = static_cast<ALint>(std::min<double>(std::floor(startMs * pcm.rate / 1000.0), pcm.frames() - 1));
    auto voice = std::make_unique<OpenAlVoice>(device_, alClip, source, startMs, startFrame);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(alClip->buffer()));
    alSourcei(source, AL_LOOPING, AL_FALSE);
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_MAX_GAIN, kMaxGain);
    voice->setTransform(transform);
    alSourcei(source, AL_SAMPLE_OFFSET, startFrame);
    alSourcePlay(source);
    if (alGetError() != AL_NO_ERROR) return nullptr;
    return voice;
}

}  // namespace platform
