#include "engine/ui/buttons/VxButtonEvent.h"

#include "engine/sound/VxSound.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

VxButtonEvent::VxButtonEvent(Callback callback, std::shared_ptr<VxSound> sound)
    : callback(std::move(callback)), sound(std::move(sound)) {}

void VxButtonEvent::fire() {
    // Copies: the callback may destroy this event (through its button).
    auto run = callback;
    auto playing = sound;
    if (run) run();
    if (playing) playing->play(true);
}

void VxButtonEvent::destroy() {
    callback = nullptr;
    sound = VxDestroyUtil::destroy(sound);
}

}  // namespace vx
