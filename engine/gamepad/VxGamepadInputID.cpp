/*
 * Translates between input ids and their text names. One list of pairs feeds two maps, one for
 * each direction, so a new id needs a single new entry there to work both ways. The list and the
 * maps are built on first use and then kept for the rest of the program, which makes the returned
 * references lasting ones.
 */
#include "engine/gamepad/VxGamepadInputID.h"

#include <utility>
#include <vector>

#include "engine/util/AsciiCase.h"

namespace vx {

namespace {
using ID = VxGamepadInputID;

// Names must be written in upper case, because fromString() converts its argument to upper case
// before searching.
const std::vector<std::pair<const char*, int>>& namedIds() {
    static const std::vector<std::pair<const char*, int>> ids = {
        {"ANY", ID::ANY},
        {"A", ID::A},
        {"B", ID::B},
        {"X", ID::X},
        {"Y", ID::Y},
        {"LEFT_SHOULDER", ID::LEFT_SHOULDER},
        {"RIGHT_SHOULDER", ID::RIGHT_SHOULDER},
        {"BACK", ID::BACK},
        {"START", ID::START},
        {"LEFT_STICK_CLICK", ID::LEFT_STICK_CLICK},
        {"RIGHT_STICK_CLICK", ID::RIGHT_STICK_CLICK},
        {"GUIDE", ID::GUIDE},
        {"DPAD_UP", ID::DPAD_UP},
        {"DPAD_DOWN", ID::DPAD_DOWN},
        {"DPAD_LEFT", ID::DPAD_LEFT},
        {"DPAD_RIGHT", ID::DPAD_RIGHT},
        {"LEFT_TRIGGER_BUTTON", ID::LEFT_TRIGGER_BUTTON},
        {"RIGHT_TRIGGER_BUTTON", ID::RIGHT_TRIGGER_BUTTON},
        {"LEFT_TRIGGER", ID::LEFT_TRIGGER},
        {"RIGHT_TRIGGER", ID::RIGHT_TRIGGER},
        {"LEFT_ANALOG_STICK", ID::LEFT_ANALOG_STICK},
        {"RIGHT_ANALOG_STICK", ID::RIGHT_ANALOG_STICK},
        {"DPAD", ID::DPAD},
        {"TILT_PITCH", ID::TILT_PITCH},
        {"TILT_ROLL", ID::TILT_ROLL},
        {"POINTER_X", ID::POINTER_X},
        {"POINTER_Y", ID::POINTER_Y},
        {"EXTRA_0", ID::EXTRA_0},
        {"EXTRA_1", ID::EXTRA_1},
        {"EXTRA_2", ID::EXTRA_2},
        {"EXTRA_3", ID::EXTRA_3},
        {"LEFT_STICK_DIGITAL_UP", ID::LEFT_STICK_DIGITAL_UP},
        {"LEFT_STICK_DIGITAL_RIGHT", ID::LEFT_STICK_DIGITAL_RIGHT},
        {"LEFT_STICK_DIGITAL_DOWN", ID::LEFT_STICK_DIGITAL_DOWN},
        {"LEFT_STICK_DIGITAL_LEFT", ID::LEFT_STICK_DIGITAL_LEFT},
        {"RIGHT_STICK_DIGITAL_UP", ID::RIGHT_STICK_DIGITAL_UP},
        {"RIGHT_STICK_DIGITAL_RIGHT", ID::RIGHT_STICK_DIGITAL_RIGHT},
        {"RIGHT_STICK_DIGITAL_DOWN", ID::RIGHT_STICK_DIGITAL_DOWN},
        {"RIGHT_STICK_DIGITAL_LEFT", ID::RIGHT_STICK_DIGITAL_LEFT},
    };
    return ids;
}
}  // namespace

const std::map<std::string, int>& VxGamepadInputID::fromStringMap() {
    static const std::map<std::string, int> map = [] {
        std::map<std::string, int> m;
        for (auto& [name, id] : namedIds()) m.emplace(name, id);
        return m;
    }();
    return map;
}

const std::map<int, std::string>& VxGamepadInputID::toStringMap() {
    static const std::map<int, std::string> map = [] {
        std::map<int, std::string> m;
        // emplace() keeps an existing entry, so if two names shared an id, the earlier one in the
        // list would be its text.
        for (auto& [name, id] : namedIds()) m.emplace(id, name);
        return m;
    }();
    return map;
}

// Ignores ASCII case: "dpad_up" is looked up as "DPAD_UP". Unknown text gives NONE, and so does
// "none" itself, which has no entry, so the result cannot tell the two apart.
int VxGamepadInputID::fromString(std::string_view name) {
    auto& map = fromStringMap();
    auto it = map.find(toUpperAscii(name));
    return it == map.end() ? NONE : it->second;
}

// An id without a name gives an empty optional, so callers must check before using the text.
std::optional<std::string> VxGamepadInputID::toString(int id) {
    auto& map = toStringMap();
    auto it = map.find(id);
    if (it == map.end()) return std::nullopt;
    return it->second;
}

}  // namespace vx
