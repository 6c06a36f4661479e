/*
 * Plays one loaded sound through a platform channel and keeps its gain, pan and position current.
 * Loading resets the object, takes the new sound and runs init; startSound then opens a channel
 * and listens for its completion. While a channel exists, update follows the position, the
 * distance to a target and the peaks. An end, reported by the channel or found by reaching
 * endTime, goes to stopped, which loops or cleans up. A paused sound has no channel, just _paused
 * and the saved _time, from which a new channel is opened.
 */
#include "engine/sound/VxSound.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VxObject.h"
#include "engine/core/VxG.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSoundGroup.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/VxStringUtil.h"
#include "platform/display/Event.h"
#include "platform/sound/Sound.h"
#include "platform/sound/SoundChannel.h"

namespace vx {

namespace {
// offset / radius, except 0 / 0, which gives 0 rather than a NaN that would reach the
// channel's volume and pan.
double perRadius(double offset, double radius) { return offset == 0 && radius == 0 ? 0 : offset / radius; }
}  // namespace

VxSound::VxSound() { reset(); }

VxSound::~VxSound() {
    // The listener calls stopped() through a raw pointer, so it must be gone before the channel is
    // stopped and this object dies.
    _completeListener.reset();
    if (_channel) _channel->stop();
}

// Null when no shared_ptr owns this object, as during construction.
std::shared_ptr<VxSound> VxSound::self() { return std::static_pointer_cast<VxSound>(weak_from_this().lock()); }

void VxSound::reset() {
    // Runs first because it clears _transform, which is made anew below. Neither method touches
    // _group, so a recycled sound keeps its old group until set_group is called.
    destroy();
    x = y = 0;
    _time = 0;
    _paused = false;
    _volume = 1;
    _volumeAdjust = 1;
    looped = false;
    loopTime = 0;
    endTime = 0.0;
    _target.reset();
    _radius = 0;
    _proximityPan = false;
    set_visible(false);
    amplitude = amplitudeLeft = amplitudeRight = 0;
    autoDestroy = false;
    _transform = std::make_shared<platform::SoundTransform>();
}

void VxSound::destroy() {
    _transform = nullptr;
    exists = false;
    active = false;
    _target.reset();
    name.clear();
    artist.clear();
    dropChannel();
    dropSound();
    onComplete = nullptr;
    VxBasic::destroy();
}

void VxSound::kill() {
    VxBasic::kill();
    // Drops the channel and the position but keeps the loaded sound and its settings.
    cleanup(false, true);
}

void VxSound::dropChannel() {
    // Removed before the stop, so that stopping here cannot be taken for the sound's natural end.
    _completeListener.reset();
    if (_channel) _channel->stop();
    _channel = nullptr;
}

void VxSound::dropSound() {
    _id3Listener.reset();
    _loadListener.reset();
    _sound = nullptr;
}

VxSound& VxSound::loadEmbedded(const VxSoundAsset& source, bool isLooped, bool isAutoDestroy, Callback complete) {
    // An empty source changes nothing: the sound loaded earlier and its settings stay.
    if (source.empty()) return *this;
    reset();
    _sound = source.resolve();
    init(isLooped, isAutoDestroy, std::move(complete));
    return *this;
}

VxSound& VxSound::loadStream(const std::string& soundUrl, bool isLooped, bool isAutoDestroy, Callback complete,
                             Callback onLoad) {
    reset();
    auto sound = std::make_shared<platform::Sound>();
    _sound = sound;
    std::weak_ptr<VxSound> weakSelf = self();
    std::weak_ptr<platform::Sound> weakSound = sound;
    _id3Listener = sound->listen(platform::Sound::ID3, [weakSelf](platform::Event&) {
        if (auto s = weakSelf.lock()) s->gotID3();
    });
    _loadListener = sound->listen(platform::Event::COMPLETE, [weakSelf, weakSound, onLoad](platform::Event&) {
        auto s = weakSelf.lock();
        auto loaded = weakSound.lock();
        // This object may have been reloaded since the load began; the comparison keeps a late
        // completion from setting the length of a different sound.
        if (!s || !loaded || s->_sound != loaded) return;
        s->_loadListener.reset();
        s->_length = loaded->length();
        if (onLoad) onLoad();
    });
    // Before the load, which decodes at once: length and endTime read 0 until it completes.
    init(isLooped, isAutoDestroy, std::move(complete));
    sound->load(soundUrl);
    return *this;
}

void VxSound::gotID3() {
    if (!_sound) return;
    name = _sound->id3SongName();
    artist = _sound->id3Artist();
    _id3Listener.reset();
}

void VxSound::init(bool isLooped, bool isAutoDestroy, Callback complete) {
    looped = isLooped;
    autoDestroy = isAutoDestroy;
    updateTransform();
    exists = true;
    onComplete = std::move(complete);
    _length = _sound ? _sound->length() : 0;
    // A provisional end: play() replaces it with its own argument, and when that is absent the
    // channel's completion is what ends the sound.
    endTime = _length;
}

VxSound& VxSound::play(bool forceRestart, double startTime, std::optional<double> end) {
    if (!exists) return *this;
    if (forceRestart)
        cleanup(false, true);
    else if (_channel)
        return *this;
    // A forced restart has already cleared _paused in cleanup, so startTime applies. Otherwise a
    // paused sound continues from its saved place: paused at 1500, play(false, 200) starts at
    // 1500.
    startSound(_paused ? _time : startTime);
    endTime = end;
    return *this;
}

VxSound& VxSound::pause() {
    if (!_channel) return *this;
    // Read before cleanup drops the channel. The second false below makes cleanup keep _time and
    // _paused for resume().
    _time = _channel->position();
    _paused = true;
    cleanup(false, false);
    return *this;
}

VxSound& VxSound::resume() {
    if (_paused) startSound(_time);
    return *this;
}

VxSound& VxSound::stop() {
    // With autoDestroy set this resets the whole object, including the loaded sound, and not just
    // the channel.
    cleanup(autoDestroy, true);
    return *this;
}

VxSound& VxSound::proximity(double px, double py, std::shared_ptr<VxObject> target, double radius, bool pan) {
    x = px;
    y = py;
    _target = target;
    _radius = radius;
    _proximityPan = pan;
    return *this;
}

void VxSound::setPosition(double px, double py) {
    x = px;
    y = py;
}

// Multiplies the gain factors and pushes the result to a running channel: master 0.5, group 0.8,
// own volume 1 and distance factor 0.5 give 0.2. A missing front end or group counts as 1.
void VxSound::updateTransform() {
    if (!_transform) return;
    double master = 1;
    if (auto* front = VxG::sound.get()) master = front->muted ? 0 : front->get_volume();
    auto group = _group.lock();
    _transform->volume = master * (group ? group->get_volume() : 1) * _volume * _volumeAdjust;
    if (_channel) _channel->setSoundTransform(*_transform);
}

void VxSound::update(double) {
    if (!_channel) return;
    _time = _channel->position();

    double factor = 1;
    // For radius 200 and a target 60 right of and 80 below the sound, the distance is 100, d is
    // 0.5 and the factor 0.5; the pan is -60 / 200 = -0.3. When the target is gone the factor
    // returns to 1.
    if (auto target = _target.lock()) {
        double d = perRadius(std::hypot(target->x - x, target->y - y), _radius);
        factor = 1 - std::clamp(d, 0.0, 1.0);
        if (_proximityPan && _transform) _transform->pan = std::clamp(perRadius(x - target->x, _radius), -1.0, 1.0);
    }
    _volumeAdjust = factor;
    updateTransform();

    double volume = _transform ? _transform->volume : 0;
    // Dividing takes the volume back out of the peaks: a peak of 0.2 at volume 0.4 gives 0.5. At
    // volume 0 there is nothing to divide by, so the amplitudes read 0.
    if (volume > 0) {
        amplitudeLeft = _channel->leftPeak() / volume;
        amplitudeRight = _channel->rightPeak() / volume;
        amplitude = (amplitudeLeft + amplitudeRight) * 0.5;
    } else {
        amplitude = amplitudeLeft = amplitudeRight = 0;
    }

    // Comes last because stopped() may reset this object or open a new channel.
    if (endTime && _time >= *endTime) stopped();
}

void VxSound::startSound(double startTime) {
    if (!_sound) return;
    _time = startTime;
    _paused = false;
    dropChannel();
    _channel = _sound->play(startTime, _transform ? *_transform : platform::SoundTransform{});
    if (_channel) {
        std::weak_ptr<VxSound> weakSelf = self();
        // weakSelf is empty for a sound that no shared_ptr owns, so the call goes through the raw
        // pointer.
        VxSound* raw = this;
        _completeListener = _channel->listen(platform::SoundChannel::SOUND_COMPLETE, [weakSelf, raw](platform::Event&) {
            // Held for the call: a completion callback may drop the last other owner.
            auto keep = weakSelf.lock();
            raw->stopped();
        });
        active = true;
    } else {
        // Without a channel the sound counts as gone: play() returns at once until another load
        // sets exists again.
        exists = false;
        active = false;
    }
}

void VxSound::stopped() {
    if (onComplete) {
        // Copied because the callback may destroy or reload this sound, which replaces onComplete
        // while it is still running.
        Callback callback = onComplete;
        callback();
    }
    if (looped) {
        cleanup(false, true);
        // exists is false when the callback destroyed the sound, and then the loop must not
        // restart. endTime is kept, so a repeat runs from loopTime to the same end.
        if (exists && !_channel) startSound(loopTime);
    } else {
        cleanup(autoDestroy, true);
    }
}

void VxSound::cleanup(bool destroySound, bool resetPosition) {
    if (destroySound) {
        // reset() already drops the channel and clears the position, so nothing below is needed.
        reset();
        return;
    }
    dropChannel();
    active = false;
    if (resetPosition) {
        _time = 0;
        _paused = false;
    }
}

double VxSound::set_volume(double volume) {
    _volume = std::clamp(volume, 0.0, 1.0);
    if (std::isnan(volume)) _volume = 0;  // silent rather than a NaN in the channel's gain
    updateTransform();
    return volume;
}

double VxSound::get_pan() const { return _transform ? _transform->pan : 0; }

double VxSound::set_pan(double pan) {
    // A running channel gets the new pan with the next updateTransform, such as the one in
    // update().
    if (_transform) _transform->pan = pan;
    return pan;
}

double VxSound::set_time(double time) {
    // Seeking while playing means opening a new channel at the given time. Without a channel just
    // _time is stored, and play() uses it when the sound is paused.
    if (_channel) {
        cleanup(false, true);
        startSound(time);
    }
    _time = time;
    return time;
}

std::shared_ptr<VxSoundGroup> VxSound::set_group(const std::shared_ptr<VxSoundGroup>& group) {
    auto old = _group.lock();
    if (old == group) return group;
    _group = group;
    auto me = self();
    // An unowned sound has no shared_ptr to hand to the groups, so membership is skipped; the
    // group's volume still applies through _group.
    if (me) {
        if (old) old->remove(me);
        if (group) group->add(me);
    }
    updateTransform();
    return group;
}

void VxSound::onFocusLost() {
    // Saved before pause() sets _paused, so that onFocus can tell an earlier pause from the one
    // made here and leave it in place.
    _alreadyPaused = _paused;
    pause();
}

void VxSound::onFocus() {
    if (!_alreadyPaused && _paused) startSound(_time);
}

std::string VxSound::toString() const {
    return VxStringUtil::getDebugString({LabelValuePair::weak("playing", get_playing()),
                                         LabelValuePair::weak("time", _time), LabelValuePair::weak("length", _length),
                                         LabelValuePair::weak("volume", _volume)});
}

}  // namespace vx
