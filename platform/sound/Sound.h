#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Object.h"
#include "platform/sound/PcmData.h"
#include "platform/sound/SoundBackend.h"
#include "platform/sound/SoundTransform.h"

namespace platform {

class SoundChannel;

// Decoded samples held as a sound holds them, counted against DecodeBudget while anything
// (a sound, a channel) holds them.
std::shared_ptr<const PcmData> heldPcm(PcmData pcm);

// A clip decoded once from Ogg Vorbis and played any number of times through the
// SoundSystem. A default-constructed Sound is empty: with a "sampleData" listener
// (SampleDataEvent) it plays what the listener hands it, else it gives no channel.
class Sound : public Object, public EventDispatcher {
public:
    // Fired by load() when the file carries a title or an artist.
    static constexpr const char* ID3 = "id3";

    Sound() = default;
    explicit Sound(PcmData pcm);
    explicit Sound(std::shared_ptr<const PcmData> pcm);
    std::string className() const override { return "Sound"; }

    // Throw SoundDecodeError, naming the source, when the data is not a playable
    // mono or stereo Ogg Vorbis stream, the file cannot be read (or is larger than
    // kMaxOggFileBytes), or its samples pass what DecodeBudget leaves.
    static std::shared_ptr<Sound> fromOggBytes(const std::uint8_t* data, std::size_t size, const std::string& what);
    static std::shared_ptr<Sound> fromFile(const std::filesystem::path& path);

    // Streamed loading of a local file: decoded now, reported at the next
    // SoundSystem::update by "id3" (when tagged) and then "complete". A file that
    // cannot be used gives one trace line and leaves the sound as it was.
    void load(const std::filesystem::path& path);

    // Whole milliseconds; 0 when empty.
    int length() const;
    bool empty() const { return !pcm_ || pcm_->frames() == 0; }
    std::string id3SongName() const { return pcm_ ? pcm_->title : std::string(); }
    std::string id3Artist() const { return pcm_ ? pcm_->artist : std::string(); }

    // A channel playing from startMs (negative or not a number: 0; at or past the end:
    // a channel that completes at the next update), or null when the sound is empty
    // (and not sample-data), every channel is in use or the backend refuses. A
    // sample-data sound ignores startMs.
    std::shared_ptr<SoundChannel> play(double startMs = 0, const SoundTransform& transform = {});

    // What a decode may hold: what DecodeBudget leaves, halved when the current backend keeps
    // a copy of the samples of its own.
    static std::uint64_t decodeLeft();

private:
    // The clip uploaded to the current backend, uploaded again after a backend change.
    std::shared_ptr<SoundClip> clipFor(const std::shared_ptr<SoundBackend>& backend);

    std::shared_ptr<const PcmData> pcm_;
    std::shared_ptr<SoundClip> clip_;
    std::weak_ptr<SoundBackend> clipBackend_;
};

}  // namespace platform
