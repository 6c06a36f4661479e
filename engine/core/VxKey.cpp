/*
 * Translates between key names and key codes: the key table macro is expanded into one entry list,
 * and both lookup maps are filled from that list. Each of the three is built on first use and
 * shared from then on.
 */
#include "engine/core/VxKey.h"

#include "engine/util/AsciiCase.h"

namespace vx {

const std::vector<std::pair<std::string, int32_t>>& VxKey::entries() {
#define VX_KEY_ENTRY(name, code) {#name, code},
    static const std::vector<std::pair<std::string, int32_t>> list{{"ANY", ANY}, VX_KEY_TABLE(VX_KEY_ENTRY)};
#undef VX_KEY_ENTRY
    return list;
}

const std::unordered_map<std::string, int32_t>& VxKey::fromStringMap() {
    static const std::unordered_map<std::string, int32_t> map(entries().begin(), entries().end());
    return map;
}

const std::unordered_map<int32_t, std::string>& VxKey::toStringMap() {
    static const std::unordered_map<int32_t, std::string> map = [] {
        std::unordered_map<int32_t, std::string> m;
        // emplace keeps the first name listed, should two entries ever carry the same code.
        for (const auto& [name, code] : entries()) m.emplace(code, name);
        return m;
    }();
    return map;
}

int32_t VxKey::fromString(const std::string& name) {
    // "a" is looked up as "A" and gives 65.
    auto it = fromStringMap().find(toUpperAscii(name));
    return it == fromStringMap().end() ? NONE : it->second;
}

std::optional<std::string> VxKey::toString(int32_t key) {
    auto it = toStringMap().find(key);
    if (it == toStringMap().end()) return std::nullopt;
    return it->second;
}

}  // namespace vx
