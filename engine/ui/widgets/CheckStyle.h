#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/util/ButtonLabelStyle.h"

namespace vx {

class VxUICheckBox;

// A label style with a colour for the whole check box.
class CheckStyle : public ButtonLabelStyle {
public:
    explicit CheckStyle(std::optional<uint32_t> checkColor = std::nullopt, std::optional<FontDef> font = std::nullopt,
                        std::optional<std::string> align = std::nullopt, std::optional<uint32_t> color = std::nullopt,
                        std::optional<BorderDef> border = std::nullopt)
        : ButtonLabelStyle(std::move(font), std::move(align), color, border), checkColor(checkColor) {}

    std::optional<uint32_t> checkColor;

    // The check colour on the whole check box (when set), then the style on its label.
    void applyToCheck(VxUICheckBox& check) const;
};

}  // namespace vx
