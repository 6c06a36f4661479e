#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/sound/SoundBackend.h"

namespace platform {

class SoundChannel;

// The mixer every Sound plays through, the limit on channels playing at once, and
// the update phase (run by the app loop between frames) in which sample-data sounds
// are asked for what they play next, finished channels report "soundComplete" and
// stream loads report "id3" and "complete".
class SoundSystem {
public:
    static constexpr int kMaxChannels = 32;

    static SoundSystem& instance();

    // On first use: OpenAL Soft, or the virtual backend (with one trace line) when
    // no output device opens.
    const std::shared_ptr<SoundBackend>& backend();
    // Channels playing on the previous backend stop without completing.
    void setBackend(std::shared_ptr<SoundBackend> backend);
    // Stops every channel and drops the backend and pending reports (tests).
    void reset();

    // Every channel that reached its end is released and then fires "soundComplete"
    // once; reports posted before this call run after that, in order.
    void update();

    int playingChannels() const { return static_cast<int>(channels_.size()); }
    bool hasFreeChannel() const { return playingChannels() < kMaxChannels; }

private:
    friend class Sound;
    friend class SoundChannel;

    void add(std::shared_ptr<SoundChannel> channel);
    void remove(const SoundChannel* channel);
    // Runs fn at the next update.
    void post(std::function<void()> fn);
    void stopAll();

    std::shared_ptr<SoundBackend> backend_;
    std::vector<std::shared_ptr<SoundChannel>> channels_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
