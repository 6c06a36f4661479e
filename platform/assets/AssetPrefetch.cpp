#include "platform/assets/AssetPrefetch.h"

#include <atomic>
#include <future>
#include <map>
#include <optional>

#include "platform/assets/Assets.h"
#include "platform/assets/DecodePool.h"
#include "platform/bitmap/EarlyUploads.h"
#include "platform/bitmap/PixelMath.h"
#include "platform/bitmap/Png.h"
#include "platform/runtime/DecodeBudget.h"
#include "platform/sound/OggDecoder.h"
#include "platform/sound/Sound.h"

namespace platform {

namespace {

using Bytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// One decode: what the thread hands back, and whether it is still wanted.
template <typename Result>
struct Slot {
    std::atomic<bool> cancelled{false};
    std::promise<Result> promise;
};

template <typename Result>
struct Entry {
    std::string source;  // the file it was read from, as Assets::sourceName tells it
    std::shared_ptr<Slot<Result>> slot;
    std::shared_future<Result> result;
};

using ImageResult = std::shared_ptr<BitmapData>;
using SoundResult = std::shared_ptr<const PcmData>;

// Set as the state goes at exit: what is asked after (a screen let go then) finds nothing.
bool gone = false;

struct State {
    std::map<std::string, Entry<ImageResult>, std::less<>> images;
    std::map<std::string, Entry<SoundResult>, std::less<>> sounds;
    // Last, so its threads are joined before the entries they fill go.
    std::unique_ptr<DecodePool> pool;

    // The queue the threads fill is made first, so it outlives them at exit.
    State() { EarlyUploads::clear(); }
    ~State() {
        gone = true;
        pool.reset();
    }
};

State& state() {
    static State s;
    return s;
}

DecodePool& pool() {
    if (!state().pool) state().pool = std::make_unique<DecodePool>(DecodePool::defaultThreads());
    return *state().pool;
}

// Larger images load when asked: one uploaded ahead holds its pixels and its texture at once,
// while the screen before still holds its own.
constexpr std::uint64_t kMaxAheadBytes = 64u << 20;

// A file read for a decode ahead, with what its result holds against the decode budget.
struct Read {
    Bytes bytes;
    std::shared_ptr<const void> charge;
};

// An image's file as its load would keep it (what follows its data dropped), charged its
// pixels at once, so that every decode running counts; none when it is not a usable image or
// the budget has no room (its load tells why, once the screen before has let go).
std::optional<Read> readImage(std::string_view id) {
    auto bytes = Assets::getBytes(id, kMaxPngFileBytes);
    if (!bytes) return std::nullopt;
    bytes->resize(pngDataSize(bytes->data(), bytes->size()));
    bytes->shrink_to_fit();
    const auto size = pngSize(bytes->data(), bytes->size());
    const std::uint64_t pixelBytes = size ? std::uint64_t(size->first) * size->second * 4 : 0;
    if (!size || pixelBytes > kMaxAheadBytes || pixelBytes > DecodeBudget::left()) return std::nullopt;
    return Read{std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)), DecodeBudget::charge(pixelBytes)};
}

std::optional<Read> readSound(std::string_view id) {
    auto bytes = Assets::getBytes(id, kMaxOggFileBytes);
    if (!bytes) return std::nullopt;
    return Read{std::make_shared<const std::vector<std::uint8_t>>(std::move(*bytes)), nullptr};
}

ImageResult decodeImage(const Read& read, const std::string&) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = decodePngPixels(read.bytes->data(), read.bytes->size(), width, height);
    pixel::premultiplyToRgba(pixels.data(), pixels.size(), reinterpret_cast<uint8_t*>(pixels.data()));
    auto bitmap =
        BitmapData::fromTextureImage(width, height, std::move(pixels), pngPixelSource(read.bytes, read.charge));
    EarlyUploads::add(bitmap);
    return bitmap;
}

// Held against the budget as its load's would be; what is left is read as the decode starts,
// so sounds decoding at once may pass it by one of them at most.
SoundResult decodeSound(const Read& read, const std::string& id) {
    return heldPcm(decodeOgg(read.bytes->data(), read.bytes->size(), id, kMaxSoundSeconds, Sound::decodeLeft()));
}

template <typename Result, typename ReadFile, typename Decode>
void start(std::map<std::string, Entry<Result>, std::less<>>& entries, const std::vector<std::string>& ids,
           ReadFile readFile, Decode decode) {
    for (const std::string& id : ids) {
        // A missing file is for its load to tell.
        if (entries.contains(id) || !Assets::exists(id)) continue;
        auto read = readFile(id);
        if (!read) continue;
        Entry<Result> entry{Assets::sourceName(id), std::make_shared<Slot<Result>>(), {}};
        entry.result = entry.slot->promise.get_future().share();
        pool().run([slot = entry.slot, read = std::move(*read), id, decode] {
            Result result;
            if (!slot->cancelled) {
                try {
                    result = decode(read, id);
                } catch (const std::exception&) {
                    // Its load decodes it again and tells why.
                }
            }
            slot->promise.set_value(std::move(result));
        });
        entries.emplace(id, std::move(entry));
    }
}

// The entry's result, taken out; null when none, failed, dropped or read from another file now.
template <typename Result>
Result take(std::map<std::string, Entry<Result>, std::less<>>& entries, std::string_view id) {
    auto it = entries.find(id);
    if (it == entries.end()) return nullptr;
    Entry<Result> entry = std::move(it->second);
    entries.erase(it);
    if (entry.source != Assets::sourceName(id)) {
        entry.slot->cancelled = true;
        return nullptr;
    }
    try {
        return entry.result.get();
    } catch (const std::future_error&) {
        return nullptr;
    }
}

template <typename Result>
void cancel(std::map<std::string, Entry<Result>, std::less<>>& entries, std::string_view id) {
    if (auto it = entries.find(id); it != entries.end()) {
        it->second.slot->cancelled = true;
        entries.erase(it);
    }
}

template <typename Result>
void cancelAll(std::map<std::string, Entry<Result>, std::less<>>& entries) {
    for (auto& [id, entry] : entries) entry.slot->cancelled = true;
    entries.clear();
}

}  // namespace

BitmapData::PixelSource pngPixelSource(Bytes file, std::shared_ptr<const void> charge) {
    return [file = std::move(file), charge = std::move(charge)] {
        int width = 0, height = 0;
        try {
            return decodePngPixels(file->data(), file->size(), width, height);
        } catch (const ImageError&) {
            return std::vector<uint32_t>();
        }
    };
}

void AssetPrefetch::images(const std::vector<std::string>& ids) {
    if (gone) return;
    start(state().images, ids, readImage, decodeImage);
}

void AssetPrefetch::sounds(const std::vector<std::string>& ids) {
    if (!gone) start(state().sounds, ids, readSound, decodeSound);
}

bool AssetPrefetch::decoding(std::string_view id) {
    if (gone) return false;
    auto it = state().sounds.find(id);
    return it != state().sounds.end() &&
           it->second.result.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

std::shared_ptr<BitmapData> AssetPrefetch::takeImage(std::string_view id) {
    return gone ? nullptr : take(state().images, id);
}

std::shared_ptr<const PcmData> AssetPrefetch::takeSound(std::string_view id) {
    return gone ? nullptr : take(state().sounds, id);
}

void AssetPrefetch::forget(std::string_view id) {
    if (gone) return;
    cancel(state().images, id);
    cancel(state().sounds, id);
}

void AssetPrefetch::clear() {
    if (gone) return;
    cancelAll(state().images);
    cancelAll(state().sounds);
    if (state().pool) state().pool->dropPending();
    EarlyUploads::clear();
}

std::size_t AssetPrefetch::held() { return gone ? 0 : state().images.size() + state().sounds.size(); }

}  // namespace platform
