#pragma once
#include <optional>
#include <string>

namespace vx {

// An item of a drop-down list: its identifier and the text shown for it.
class StrNameLabel {
public:
    // A missing name or label is the empty string.
    explicit StrNameLabel(std::optional<std::string> name = std::nullopt,
                          std::optional<std::string> label = std::nullopt)
        : name(name.value_or("")), label(label.value_or("")) {}

    std::string name;
    std::string label;

    StrNameLabel copy() const { return *this; }
    // "(name: <name> | label: <label>)" as the engine's debug text.
    std::string toString() const;

    // -1, 0 or 1 by plain character-code order, for sorting.
    static int sortByName(const StrNameLabel& a, const StrNameLabel& b);
    static int sortByLabel(const StrNameLabel& a, const StrNameLabel& b);
};

}  // namespace vx
