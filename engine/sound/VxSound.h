#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/VxBasic.h"
#include "engine/sound/VxSoundAsset.h"
#include "platform/display/EventDispatcher.h"
#include "platform/sound/SoundTransform.h"

namespace platform {
class Sound;
class SoundChannel;
}  // namespace platform

namespace vx {

class VxObject;
class VxSoundGroup;
class VxTween;

// One playable sound: a loaded platform sound, the channel it plays on and the
// volume and pan handed to that channel. `time` moves only when a step updates the
// playing sound, when playback starts or pauses, or when it is set.
class VxSound : public VxBasic {
public:
    using Callback = std::function<void()>;

    // Dead, inactive and invisible, with nothing loaded.
    VxSound();
    ~VxSound() override;
    std::string className() const override { return "VxSound"; }

    double x = 0;
    double y = 0;
    bool persist = false;
    std::string name;
    std::string artist;
    double amplitude = 0;
    double amplitudeLeft = 0;
    double amplitudeRight = 0;
    bool autoDestroy = false;
    Callback onComplete;
    bool looped = false;
    double loopTime = 0;
    std::optional<double> endTime;
    std::shared_ptr<VxTween> fadeTween;

    // An empty source changes nothing.
    VxSound& loadEmbedded(const VxSoundAsset& source, bool looped = false, bool autoDestroy = false,
                          Callback onComplete = {});
    // Loads a local file; onLoad runs once it has loaded (at a later platform update), and the
    // length reads 0 until then.
    VxSound& loadStream(const std::string& soundUrl, bool looped = false, bool autoDestroy = false,
                        Callback onComplete = {}, Callback onLoad = {});
    VxSound& play(bool forceRestart = false, double startTime = 0, std::optional<double> endTime = std::nullopt);
    VxSound& pause();
    VxSound& resume();
    VxSound& stop();
    // Plays when not playing, then tweens the volume from `from` to `to` over `duration` seconds.
    VxSound& fadeIn(double duration = 1, double from = 0, double to = 1, Callback onComplete = {});
    // Tweens the volume to `to`; the sound keeps playing.
    VxSound& fadeOut(double duration = 1, double to = 0, Callback onComplete = {});
    // The sound fades with its distance to the target and, with pan, follows its side.
    VxSound& proximity(double x, double y, std::shared_ptr<VxObject> target, double radius, bool pan = true);
    void setPosition(double x = 0, double y = 0);
    double getActualVolume() const { return _volume * _volumeAdjust; }
    // Recomputes the effective volume and hands volume and pan to the channel.
    void updateTransform();
    // Back to the empty, dead state (keeps persist, group and fadeTween).
    void reset();

    void destroy() override;
    void kill() override;
    void update(double elapsed) override;
    std::string toString() const override;

    bool get_playing() const { return _channel != nullptr; }
    double get_volume() const { return _volume; }
    double set_volume(double volume);
    // 0 without a transform (after destroy).
    double get_pan() const;
    double set_pan(double pan);
    double get_time() const { return _time; }
    double set_time(double time);
    double get_length() const { return _length; }
    std::shared_ptr<VxSoundGroup> get_group() const { return _group.lock(); }
    std::shared_ptr<VxSoundGroup> set_group(const std::shared_ptr<VxSoundGroup>& group);

    void onFocusLost();
    void onFocus();

    // Whether a platform sound is loaded (a missing asset leaves none).
    bool hasSound() const { return _sound != nullptr; }
    const std::shared_ptr<platform::SoundTransform>& transform() const { return _transform; }

private:
    void init(bool looped, bool autoDestroy, Callback onComplete);
    void startSound(double startTime);
    void stopped();
    void cleanup(bool destroySound, bool resetPosition = true);
    void dropChannel();
    void dropSound();
    void gotID3();
    void startFade(double from, double to, double duration, Callback onComplete);
    // Each value of a fade: the volume, clamped.
    void volumeTween(double f) { set_volume(f); }
    std::shared_ptr<VxSound> self();

    std::weak_ptr<VxSoundGroup> _group;
    std::shared_ptr<platform::Sound> _sound;
    std::shared_ptr<platform::SoundChannel> _channel;
    platform::ListenerToken _completeListener;
    platform::ListenerToken _id3Listener;
    platform::ListenerToken _loadListener;
    std::shared_ptr<platform::SoundTransform> _transform;
    bool _paused = false;
    double _volume = 1;
    double _time = 0;
    double _length = 0;
    double _volumeAdjust = 1;
    std::weak_ptr<VxObject> _target;
    double _radius = 0;
    bool _proximityPan = false;
    bool _alreadyPaused = false;
};

}  // namespace vx
