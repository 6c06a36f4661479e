/*
 * Maps an SDL key to an engine key code and own character, without keeping state. Lookups run from
 * specific to general and the first match wins: number pad, non-printing keys, then printable keys
 * by character and finally by position. A result with ownChar 0 tells the event translator to send
 * the key-down at once instead of waiting for text.
 */
#include "platform/display/SdlKeyMap.h"

#include "platform/display/KeyCodes.h"

namespace platform {

namespace {

namespace kc = keycode;

// Keys that print nothing, by SDL keycode; 0 when the key is not one of them.
int32_t nonPrintingCode(SDL_Keycode sym) {
    // SDL numbers F1 to F12 consecutively, so F5 gives 112 + 4 = 116.
    if (sym >= SDLK_F1 && sym <= SDLK_F12) return kc::F1 + (sym - SDLK_F1);
    switch (sym) {
        case SDLK_BACKSPACE: return kc::BACKSPACE;
        case SDLK_TAB: return kc::TAB;
        case SDLK_RETURN: return kc::ENTER;
        case SDLK_ESCAPE: return kc::ESCAPE;
        case SDLK_DELETE: return kc::DELETE;
        case SDLK_LSHIFT: case SDLK_RSHIFT: return kc::SHIFT;
        case SDLK_LCTRL: case SDLK_RCTRL: return kc::CONTROL;
        case SDLK_LALT: case SDLK_RALT: return kc::ALT;
        case SDLK_CAPSLOCK: return kc::CAPSLOCK;
        case SDLK_PAGEUP: return kc::PAGEUP;
        case SDLK_PAGEDOWN: return kc::PAGEDOWN;
        case SDLK_END: return kc::END;
        case SDLK_HOME: return kc::HOME;
        case SDLK_LEFT: return kc::LEFT;
        case SDLK_UP: return kc::UP;
        case SDLK_RIGHT: return kc::RIGHT;
        case SDLK_DOWN: return kc::DOWN;
        case SDLK_INSERT: return kc::INSERT;
        case SDLK_PRINTSCREEN: return kc::PRINTSCREEN;
        default: return 0;
    }
}

// Number-pad keys; false when sym is not one.
bool keypadKey(SDL_Keycode sym, uint16_t mod, SdlKey& out) {
    const bool numLock = (mod & KMOD_NUM) != 0;
    // Navigation codes printed on 0..9 with Num Lock off (5 has none).
    static constexpr int32_t kNav[10] = {kc::INSERT, kc::END, kc::DOWN, kc::PAGEDOWN, kc::LEFT,
                                         0,          kc::RIGHT, kc::HOME, kc::UP, kc::PAGEUP};
    // SDL orders the pad digits 1 to 9 and then 0, so 0 needs its own test.
    int digit = -1;
    if (sym >= SDLK_KP_1 && sym <= SDLK_KP_9) digit = 1 + (sym - SDLK_KP_1);
    else if (sym == SDLK_KP_0) digit = 0;
    if (digit >= 0) {
        // Pad 7 gives code 103 and '7' with Num Lock on, and HOME (36) with no character when it
        // is off.
        out = numLock ? SdlKey{kc::NUMPADZERO + digit, '0' + digit} : SdlKey{kNav[digit], 0};
        // Also true for 5 with Num Lock off, whose code is 0: the key is recognised, so the later
        // lookups are not tried.
        return true;
    }
    switch (sym) {
        case SDLK_KP_PERIOD: out = numLock ? SdlKey{kc::NUMPADPERIOD, '.'} : SdlKey{kc::DELETE, 0}; return true;
        // Divide, equals and Enter have no pad code of their own and share that of the main
        // keyboard.
        case SDLK_KP_DIVIDE: out = {kc::SLASH, '/'}; return true;
        case SDLK_KP_MULTIPLY: out = {kc::NUMPADMULTIPLY, '*'}; return true;
        case SDLK_KP_MINUS: out = {kc::NUMPADMINUS, '-'}; return true;
        case SDLK_KP_PLUS: out = {kc::NUMPADPLUS, '+'}; return true;
        case SDLK_KP_EQUALS: out = {kc::PLUS, '='}; return true;
        case SDLK_KP_ENTER: out = {kc::ENTER, 0}; return true;
        default: return false;
    }
}

// Code of a key by the character it types unshifted; 0 when no code stands for it.
int32_t codeForChar(SDL_Keycode sym) {
    if (sym >= 'a' && sym <= 'z') return kc::A + (sym - 'a');
    if (sym >= '0' && sym <= '9') return kc::ZERO + (sym - '0');
    switch (sym) {
        case ' ': return kc::SPACE;
        case ';': return kc::SEMICOLON;
        // On layouts where '+' is typed unshifted, its key gets the same code as '='.
        case '=': case '+': return kc::PLUS;
        case ',': return kc::COMMA;
        case '-': return kc::MINUS;
        case '.': return kc::PERIOD;
        case '/': return kc::SLASH;
        case '`': return kc::GRAVEACCENT;
        case '[': return kc::LBRACKET;
        case '\\': return kc::BACKSLASH;
        case ']': return kc::RBRACKET;
        case '\'': return kc::QUOTE;
        default: return 0;
    }
}

// Code of a printing key by its position on a US keyboard; 0 for keys that board lacks.
int32_t codeForPosition(SDL_Scancode scancode) {
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) return kc::A + (scancode - SDL_SCANCODE_A);
    // Scancodes also run 1 to 9 and then 0. The 3 key gives 48 + 1 + 2 = 51, and 0 is handled in
    // the switch.
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) return kc::ZERO + 1 + (scancode - SDL_SCANCODE_1);
    switch (scancode) {
        case SDL_SCANCODE_0: return kc::ZERO;
        case SDL_SCANCODE_SPACE: return kc::SPACE;
        case SDL_SCANCODE_MINUS: return kc::MINUS;
        case SDL_SCANCODE_EQUALS: return kc::PLUS;
        case SDL_SCANCODE_LEFTBRACKET: return kc::LBRACKET;
        case SDL_SCANCODE_RIGHTBRACKET: return kc::RBRACKET;
        case SDL_SCANCODE_BACKSLASH: return kc::BACKSLASH;
        case SDL_SCANCODE_SEMICOLON: return kc::SEMICOLON;
        case SDL_SCANCODE_APOSTROPHE: return kc::QUOTE;
        case SDL_SCANCODE_GRAVE: return kc::GRAVEACCENT;
        case SDL_SCANCODE_COMMA: return kc::COMMA;
        case SDL_SCANCODE_PERIOD: return kc::PERIOD;
        case SDL_SCANCODE_SLASH: return kc::SLASH;
        default: return 0;
    }
}

// SDL sets the scancode mask bit on keycodes that have no character; 0x10FFFF is the last Unicode
// code point. Delete (127) lies above the space but is a control character.
bool isPrintable(SDL_Keycode sym) {
    return sym >= ' ' && sym != SDLK_DELETE && sym <= 0x10FFFF && !(sym & SDLK_SCANCODE_MASK);
}

}  // namespace

SdlKey sdlKeyFor(SDL_Keycode sym, SDL_Scancode scancode, uint16_t mod) {
    SdlKey key;
    if (keypadKey(sym, mod, key)) return key;
    if (int32_t code = nonPrintingCode(sym)) return {code, 0};
    // The default SdlKey has code 0 and no character.
    if (!isPrintable(sym)) return {};

    key.ownChar = sym;
    // Shift and Caps Lock together cancel out and leave 'a'. Only a to z change: Shift+1 keeps '1'
    // here, and a typed '!' arrives through the text event.
    if (sym >= 'a' && sym <= 'z' && (((mod & KMOD_SHIFT) != 0) != ((mod & KMOD_CAPS) != 0)))
        key.ownChar = sym - 'a' + 'A';
    // Looks up the unshifted sym rather than ownChar, so 'a' and 'A' both give 65.
    key.keyCode = codeForChar(sym);
    // On a French layout the 2 key types 'é', which has no code; its position gives 48 + 1 + 1 =
    // 50.
    if (!key.keyCode) key.keyCode = codeForPosition(scancode);
    return key;
}

}  // namespace platform
