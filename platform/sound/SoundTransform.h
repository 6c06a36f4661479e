#pragma once

namespace platform {

// Volume and pan handed to a playing channel.
struct SoundTransform {
    double volume = 1;  // 1 is the clip's own level; above 1 amplifies
    double pan = 0;     // -1 left .. 1 right
};

}  // namespace platform
