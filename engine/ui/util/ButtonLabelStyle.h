#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/util/BorderDef.h"
#include "engine/ui/util/FontDef.h"

namespace vx {

class VxText;

// The look of a widget's label: font, border, colour and alignment, each optional.
class ButtonLabelStyle {
public:
    explicit ButtonLabelStyle(std::optional<FontDef> font = std::nullopt,
                              std::optional<std::string> align = std::nullopt,
                              std::optional<uint32_t> color = std::nullopt,
                              std::optional<BorderDef> border = std::nullopt)
        : font(std::move(font)), border(border), color(color), align(std::move(align)) {}
    virtual ~ButtonLabelStyle() = default;

    std::optional<FontDef> font;
    std::optional<BorderDef> border;
    std::optional<uint32_t> color;
    std::optional<std::string> align;

    // Font (with its own border), then border, colour and alignment, each when set.
    void apply(VxText& text) const;
};

}  // namespace vx
