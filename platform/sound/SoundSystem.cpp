/*
 * Owns the current backend, the list of playing channels and the reports waiting for the next
 * update. The backend is opened on first request and kept until it is replaced or reset. update()
 * tops up streams, then retires finished channels, then runs reports, and listeners called along
 * the way may change these lists.
 */
#include "platform/sound/SoundSystem.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/display/Event.h"
#include "platform/sound/OpenAlSoundBackend.h"
#include "platform/sound/SoundChannel.h"
#include "platform/sound/VirtualSoundBackend.h"

namespace platform {

SoundSystem& SoundSystem::instance() {
    static SoundSystem system;
    return system;
}

const std::shared_ptr<SoundBackend>& SoundSystem::backend() {
    if (!backend_) {
        std::string error;
        backend_ = OpenAlSoundBackend::open(error);
        if (!backend_) {
            std::fprintf(stderr, "Sound: %s, playing silently\n", error.c_str());
            backend_ = std::make_shared<VirtualSoundBackend>();
        }
    }
    return backend_;
}

void SoundSystem::setBackend(std::shared_ptr<SoundBackend> backend) {
    // Stops the voices while their own backend is still held here.
    stopAll();
    backend_ = std::move(backend);
}

void SoundSystem::reset() {
    stopAll();
    pending_.clear();
    backend_.reset();
}

void SoundSystem::stopAll() {
    std::vector<std::shared_ptr<SoundChannel>> playing;
    // Each stop() calls remove(), which would erase from channels_ during the loop; the swapped
    // list also keeps the channels alive.
    playing.swap(channels_);
    for (const auto& channel : playing) channel->stop();
}

void SoundSystem::add(std::shared_ptr<SoundChannel> channel) { channels_.push_back(std::move(channel)); }

void SoundSystem::remove(const SoundChannel* channel) {
    std::erase_if(channels_, [channel](const auto& c) { return c.get() == channel; });
}

void SoundSystem::post(std::function<void()> fn) { pending_.push_back(std::move(fn)); }

void SoundSystem::update() {
    // Streams are topped up first; a listener may start or stop channels meanwhile.
    for (const auto& channel : std::vector<std::shared_ptr<SoundChannel>>(channels_)) channel->feed();
    std::vector<std::shared_ptr<SoundChannel>> finished;
    for (const auto& channel : channels_)
        if (channel->reachedEnd()) finished.push_back(channel);
    // Released first, so listeners can start new sounds within the limit.
    for (const auto& channel : finished) {
        // finished still holds a reference, so the channel survives until its event is sent.
        remove(channel.get());
        channel->release();
    }
    for (const auto& channel : finished) channel->complete();

    std::vector<std::function<void()>> reports;
    // Swapped out so a report that calls load() posts to the next update; anything posted by a
    // soundComplete listener above still runs now.
    reports.swap(pending_);
    for (auto& report : reports) report();
}

}  // namespace platform
