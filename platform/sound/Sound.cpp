#include "platform/sound/Sound.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/display/Event.h"
#include "platform/sound/OggDecoder.h"
#include "platform/sound/SampleDataEvent.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"

namespace platform {

namespace {

PcmData decodeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw SoundDecodeError("Cannot read sound file: " + path.string());
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw SoundDecodeError("Cannot read sound file: " + path.string());
    return decodeOgg(bytes.data(), bytes.size(), path.string());
}

}  // namespace

Sound::Sound(PcmData pcm) : pcm_(std::make_shared<const PcmData>(std::move(pcm))) {}

std::shared_ptr<Sound> Sound::fromOggBytes(const std::uint8_t* data, std::size_t size, const std::string& what) {
    return std::make_shared<Sound>(decodeOgg(data, size, what));
}

std::shared_ptr<Sound> Sound::fromFile(const std::filesystem::path& path) {
    return std::make_shared<Sound>(decodeFile(path));
}

void Sound::load(const std::filesystem::path& path) {
    std::shared_ptr<const PcmData> pcm;
    try {
        pcm = std::make_shared<const PcmData>(decodeFile(path));
    } catch (const SoundDecodeError& e) {
        std::fprintf(stderr, "Sound: %s\n", e.what());
        return;
    }
    pcm_ = std::move(pcm);
    clip_.reset();
    bool tagged = !pcm_->title.empty() || !pcm_->artist.empty();
    std::weak_ptr<Object> weak = weak_from_this();
    SoundSystem::instance().post([weak, tagged] {
        auto self = std::dynamic_pointer_cast<Sound>(weak.lock());
        if (!self) return;
        if (tagged) {
            Event id3(ID3);
            self->dispatchEvent(id3);
        }
        Event complete(Event::COMPLETE);
        self->dispatchEvent(complete);
    });
}

int Sound::length() const { return pcm_ ? static_cast<int>(std::floor(pcm_->durationMs())) : 0; }

std::shared_ptr<SoundClip> Sound::clipFor(const std::shared_ptr<SoundBackend>& backend) {
    if (!clip_ || clipBackend_.lock() != backend) {
        clip_ = backend->upload(pcm_);
        clipBackend_ = backend;
    }
    return clip_;
}

std::shared_ptr<SoundChannel> Sound::play(double startMs, const SoundTransform& transform) {
    SoundSystem& system = SoundSystem::instance();
    if (!system.hasFreeChannel()) return nullptr;
    if (empty()) {
        if (pcm_ || !hasEventListener(SampleDataEvent::SAMPLE_DATA)) return nullptr;
        auto stream = system.backend()->startStream(transform);
        if (!stream) return nullptr;
        std::weak_ptr<EventDispatcher> self = std::static_pointer_cast<Sound>(weak_from_this().lock());
        auto channel = std::make_shared<SoundChannel>(std::move(self), std::move(stream), transform);
        system.add(channel);
        return channel;
    }
    double start = startMs > 0 ? startMs : 0;  // NaN too
    std::unique_ptr<SoundVoice> voice;
    if (start < pcm_->durationMs()) {
        const std::shared_ptr<SoundBackend>& backend = system.backend();
        std::shared_ptr<SoundClip> clip = clipFor(backend);
        if (!clip) return nullptr;
        voice = backend->start(clip, start, transform);
        if (!voice) return nullptr;
    }
    auto channel = std::make_shared<SoundChannel>(pcm_, std::move(voice), transform);
    system.add(channel);
    return channel;
}

}  // namespace platform
