#pragma once
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/runtime/Object.h"
#include "platform/sound/PcmData.h"
#include "platform/sound/SoundBackend.h"
#include "platform/sound/SoundTransform.h"

namespace platform {

// One play of a Sound, from its start position to the end of the sound or stop().
// Made by Sound::play; the SoundSystem holds it while it plays.
class SoundChannel : public Object, public EventDispatcher {
public:
    // Fired once, in SoundSystem::update, after the channel played to the end.
    static constexpr const char* SOUND_COMPLETE = "soundComplete";

    // A null voice means the start was at or past the end: the channel completes at
    // the next update.
    SoundChannel(std::shared_ptr<const PcmData> pcm, std::unique_ptr<SoundVoice> voice,
                 const SoundTransform& transform);
    // A channel of a sample-data sound: `source` is asked for samples while it plays.
    SoundChannel(std::weak_ptr<EventDispatcher> source, std::unique_ptr<StreamVoice> voice,
                 const SoundTransform& transform);
    ~SoundChannel() override;
    std::string className() const override { return "SoundChannel"; }

    // Whole milliseconds from the start of the sound (the start position included);
    // 0 once stopped or complete.
    int position() const;
    const SoundTransform& soundTransform() const { return transform_; }
    // Takes effect at once on the playing voice.
    void setSoundTransform(const SoundTransform& transform);
    // Silences the channel for good; it will not complete. Safe to call again.
    void stop();
    // Peak level (0..1) of the samples now playing, times the volume; 0 when not playing.
    double leftPeak() const { return peak(0); }
    double rightPeak() const { return peak(1); }

private:
    friend class SoundSystem;

    enum class State { PLAYING, AT_END, DONE };

    bool reachedEnd() const;
    // Keeps a stream's queue topped up with the source's answers to "sampleData".
    void feed();
    // Frees the voice of a channel that reached its end; complete() then reports it.
    void release();
    void complete();
    double peak(int side) const;

    std::shared_ptr<const PcmData> pcm_;
    std::unique_ptr<SoundVoice> voice_;
    StreamVoice* stream_ = nullptr;  // voice_ when it is a stream
    std::weak_ptr<EventDispatcher> source_;
    double framesAsked_ = 0;
    bool sourceDone_ = false;
    SoundTransform transform_;
    State state_;
    bool completePending_ = false;
};

}  // namespace platform
