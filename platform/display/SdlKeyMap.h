#pragma once
#include <SDL.h>

#include <cstdint>

namespace platform {

// Engine key code and the key's own character for one SDL key.
struct SdlKey {
    int32_t keyCode = 0;
    // Character the key stands for when nothing is typed: the unshifted character of the
    // layout (letters upper-cased under Shift xor Caps Lock), digits and operators on the
    // number pad. 0 for a key that prints nothing.
    int32_t ownChar = 0;
};

// Letters, digits and punctuation follow the layout's character (the SDL keycode);
// keys whose character has no engine code fall back to their position (scancode).
// Left and right modifier keys share one code; number-pad keys with Num Lock off act
// as the navigation keys printed on them. Unknown keys give code 0.
SdlKey sdlKeyFor(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod);

}  // namespace platform
