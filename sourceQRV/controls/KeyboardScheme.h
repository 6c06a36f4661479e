#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "sourceQRV/controls/Control.h"

namespace game {

// A named key layout: Solo (D F J K), Duo(true) (W A S D), Duo(false) (arrows only),
// None (no keys) and Custom (a label for keys merged from several schemes).
class KeyboardScheme {
public:
    enum class Kind { Solo, Duo, None, Custom };
    using Layout = std::vector<std::pair<Control, std::vector<int32_t>>>;

    static KeyboardScheme Solo() { return KeyboardScheme(Kind::Solo); }
    static KeyboardScheme Duo(bool wasd) { return KeyboardScheme(Kind::Duo, wasd); }
    static KeyboardScheme None() { return KeyboardScheme(Kind::None); }
    static KeyboardScheme Custom() { return KeyboardScheme(Kind::Custom); }

    bool operator==(const KeyboardScheme&) const = default;
    // "Solo", "Duo(true)", "None", "Custom".
    std::string toString() const;

    // Each bound control with its keys in binding order; empty for None and Custom.
    const Layout& layout() const;

private:
    explicit KeyboardScheme(Kind kind, bool wasd = false) : kind_(kind), wasd_(wasd) {}

    Kind kind_;
    bool wasd_;
};

}  // namespace game
