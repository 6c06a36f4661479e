/*
 * Builds one input per named key and translates platform key events into the engine's key codes.
 * An event's character code and key code together look up a correction, and a pair without one
 * keeps its key code. The held keys can also be taken as a list of codes and states and written
 * back later for a replay.
 */
#include "engine/input/keyboard/VxKeyboard.h"

#include <string>

namespace vx {

// The correction table must exist before events are resolved. ANY gets no input of its own, as it
// stands for the whole set of keys.
VxKeyboard::VxKeyboard()
    : _nativeCorrection{
          {"0_64", VxKey::INSERT},       {"0_65", VxKey::END},          {"0_67", VxKey::PAGEDOWN},
          {"0_69", VxKey::NONE},         {"0_73", VxKey::PAGEUP},       {"0_266", VxKey::DELETE},
          {"123_222", VxKey::LBRACKET},  {"125_187", VxKey::RBRACKET},  {"126_233", VxKey::GRAVEACCENT},
          {"0_80", VxKey::F1},           {"0_81", VxKey::F2},           {"0_82", VxKey::F3},
          {"0_83", VxKey::F4},           {"0_84", VxKey::F5},           {"0_85", VxKey::F6},
          {"0_86", VxKey::F7},           {"0_87", VxKey::F8},           {"0_88", VxKey::F9},
          {"0_89", VxKey::F10},          {"0_90", VxKey::F11},          {"48_224", VxKey::ZERO},
          {"49_38", VxKey::ONE},         {"50_233", VxKey::TWO},        {"51_34", VxKey::THREE},
          {"52_222", VxKey::FOUR},       {"53_40", VxKey::FIVE},        {"54_189", VxKey::SIX},
          {"55_232", VxKey::SEVEN},      {"56_95", VxKey::EIGHT},       {"57_231", VxKey::NINE},
          {"48_64", VxKey::NUMPADZERO},  {"49_65", VxKey::NUMPADONE},   {"50_66", VxKey::NUMPADTWO},
          {"51_67", VxKey::NUMPADTHREE}, {"52_68", VxKey::NUMPADFOUR},  {"53_69", VxKey::NUMPADFIVE},
          {"54_70", VxKey::NUMPADSIX},   {"55_71", VxKey::NUMPADSEVEN}, {"56_72", VxKey::NUMPADEIGHT},
          {"57_73", VxKey::NUMPADNINE},  {"43_75", VxKey::NUMPADPLUS},  {"45_77", VxKey::NUMPADMINUS},
          {"47_79", VxKey::SLASH},       {"46_78", VxKey::NUMPADPERIOD}, {"42_74", VxKey::NUMPADMULTIPLY},
      } {
    for (const auto& [name, code] : VxKey::entries())
        if (code != VxKey::ANY) addKey(code);
}

// The character code tells apart keys that share a key code: key code 65 becomes END with
// character code 0 and NUMPADONE with 49, but stays 65 with 97, since "97_65" is not listed.
int32_t VxKeyboard::resolveKeyCode(const platform::KeyboardEvent& event) const {
    auto it = _nativeCorrection.find(std::to_string(event.charCode) + "_" + std::to_string(event.keyCode));
    return it == _nativeCorrection.end() ? event.keyCode : it->second;
}

std::vector<CodeValuePair> VxKeyboard::record() const {
    std::vector<CodeValuePair> held;
    for (const auto& input : _keyListArray)
        if (input->current == VxInputState::PRESSED || input->current == VxInputState::JUST_PRESSED)
            held.emplace_back(input->ID, input->current);
    return held;
}

// Sets the state directly, without going through a key event. A code that has no key is skipped.
void VxKeyboard::playback(const std::vector<CodeValuePair>& record) {
    for (const auto& pair : record)
        if (auto input = getKey(pair.code)) input->current = pair.value;
}

}  // namespace vx
