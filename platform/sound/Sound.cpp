/*
 * Turns Ogg Vorbis data into shared samples and starts the channels that play them. Decoding
 * finishes inside the factories and load(), but load() leaves its events to the next SoundSystem
 * update. play() first needs a free channel, then either opens a stream fed by a listener or
 * starts a voice on a clip uploaded to the current backend.
 */
#include "platform/sound/Sound.h"

#include <cmath>
#include <cstdio>

#include "platform/display/Event.h"
#include "platform/files/Files.h"
#include "platform/runtime/DecodeBudget.h"
#include "platform/sound/OggDecoder.h"
#include "platform/sound/SampleDataEvent.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/SoundSystem.h"

namespace platform {

namespace {

PcmData decodeFile(const std::filesystem::path& path) {
    std::string why;
    const auto bytes = files::readBytes(path, &why, kMaxOggFileBytes);
    if (!bytes) throw SoundDecodeError(why);
    return decodeOgg(bytes->data(), bytes->size(), path.string(), kMaxSoundSeconds, Sound::decodeLeft());
}

}  // namespace

// The size is charged before the move empties pcm. The deleter then owns the charge, so it
// outlasts whichever sound, channel or clip lets go first.
std::shared_ptr<const PcmData> heldPcm(PcmData pcm) {
    auto charge = DecodeBudget::charge(pcm.samples.size() * sizeof(std::int16_t));
    return std::shared_ptr<const PcmData>(new PcmData(std::move(pcm)),
                                          [charge = std::move(charge)](const PcmData* held) { delete held; });
}

// What a decode may hold: what the budget leaves, halved when the backend keeps a copy of
// the samples of its own.
std::uint64_t Sound::decodeLeft() {
    // Reads backend_ directly, since backend() would open a device. With 100 MB left, a copying
    // backend allows a decode of 50 MB, as its upload takes as much again.
    const auto& backend = SoundSystem::instance().backend_;
    return DecodeBudget::left() / (backend && backend->copiesSamples() ? 2 : 1);
}

Sound::Sound(PcmData pcm) : pcm_(std::make_shared<const PcmData>(std::move(pcm))) {}

Sound::Sound(std::shared_ptr<const PcmData> pcm) : pcm_(std::move(pcm)) {}

std::shared_ptr<Sound> Sound::fromOggBytes(const std::uint8_t* data, std::size_t size, const std::string& what) {
    return std::make_shared<Sound>(heldPcm(decodeOgg(data, size, what, kMaxSoundSeconds, Sound::decodeLeft())));
}

std::shared_ptr<Sound> Sound::fromFile(const std::filesystem::path& path) {
    return std::make_shared<Sound>(heldPcm(decodeFile(path)));
}

void Sound::load(const std::filesystem::path& path) {
    std::shared_ptr<const PcmData> pcm;
    try {
        pcm = heldPcm(decodeFile(path));
    } catch (const SoundDecodeError& e) {
        std::fprintf(stderr, "Sound: %s\n", e.what());
        return;
    }
    pcm_ = std::move(pcm);
    // clipFor() compares backends, not samples, so a kept clip would go on playing the old ones.
    clip_.reset();
    bool tagged = !pcm_->title.empty() || !pcm_->artist.empty();
    // Held weakly, so a waiting report does not keep the sound alive; one dropped before the
    // update reports nothing.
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
    // The weak reference neither keeps a replaced backend alive nor matches a new one once it has
    // expired. An upload that gave null is tried again on the next play.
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
        // A decoded clip with no frames gives no channel even with a listener; streaming needs a
        // sound holding no PCM at all.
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
    // A 1500 ms clip started at 1500 skips this block, and its null voice makes a channel already
    // at its end.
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
