#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/VxKeyTable.h"

namespace vx {

// Keyboard key codes: the codes that key events carry, plus the pseudo-codes ANY and NONE.
struct VxKey {
    static constexpr int32_t ANY = -2;
    static constexpr int32_t NONE = -1;
#define VX_KEY_CONSTANT(name, code) static constexpr int32_t name = code;
    VX_KEY_TABLE(VX_KEY_CONSTANT)
#undef VX_KEY_CONSTANT

    // Name and code of ANY and of every key, in table order (NONE is not listed).
    static const std::vector<std::pair<std::string, int32_t>>& entries();
    static const std::unordered_map<std::string, int32_t>& fromStringMap();
    static const std::unordered_map<int32_t, std::string>& toStringMap();

    // Upper-cases the name; NONE when it names no key.
    static int32_t fromString(const std::string& name);
    // No value for NONE and for codes outside the table.
    static std::optional<std::string> toString(int32_t key);
};

}  // namespace vx
