/*
 * Turns fades into tweens of the sound's volume; fadeIn and fadeOut both end in startFade, which
 * keeps one active fade per sound.
 */
#include "engine/sound/VxSound.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VxTween.h"

namespace vx {

VxSound& VxSound::fadeIn(double duration, double from, double to, Callback complete) {
    if (!_channel && exists) play();
    startFade(from, to, duration, std::move(complete));
    return *this;
}

VxSound& VxSound::fadeOut(double duration, double to, Callback complete) {
    startFade(_volume, to, duration, std::move(complete));
    return *this;
}

void VxSound::startFade(double from, double to, double duration, Callback complete) {
    // Without the cancel, an old fade and the new one would both set the volume.
    if (fadeTween && fadeTween->active) fadeTween->cancel();
    TweenOptions options;
    if (complete) options.onComplete = [complete](VxTween&) { complete(); };
    // The tween holds the sound weakly, so a fade does not keep it alive.
    std::weak_ptr<VxSound> weakSelf = self();
    fadeTween = VxTween::num(from, to, duration, std::move(options), [weakSelf](double value) {
        if (auto sound = weakSelf.lock()) sound->volumeTween(value);
    });
}

}  // namespace vx
