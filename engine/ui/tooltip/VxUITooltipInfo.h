#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/math/VxPoint.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/util/BorderDef.h"
#include "engine/ui/util/FontDef.h"

namespace vx {

// The look of a tooltip box. Every field may be missing; the numeric sizes start at -1 and
// count as missing when negative. VxUITooltip::styleFix completes a style.
struct TooltipStyle {
    using Ptr = std::shared_ptr<TooltipStyle>;

    std::optional<int32_t> bodyWidth = -1;
    std::shared_ptr<FontDef> titleFormat;
    std::optional<bool> autoSizeHorizontal;
    VxPoint::Ptr bodyOffset;
    std::shared_ptr<BorderDef> bodyBorder;
    std::optional<int32_t> rightPadding = -1;
    std::optional<int32_t> leftPadding = -1;
    std::optional<uint32_t> borderColor;
    std::optional<int32_t> titleWidth = -1;
    VxPoint::Ptr titleOffset;
    std::shared_ptr<BorderDef> titleBorder;
    std::optional<int32_t> borderSize = -1;
    // An image path, a bitmap or a cached graphic: a strip of square frames.
    std::optional<VxGraphicAsset> arrow;
    std::optional<uint32_t> background;
    std::optional<int32_t> bottomPadding = -1;
    std::optional<int32_t> topPadding = -1;
    std::shared_ptr<FontDef> bodyFormat;
    std::optional<bool> autoSizeVertical;

    // Whether a numeric size is missing: absent, or negative ("not set").
    static bool missing(const std::optional<int32_t>& size) { return !size || *size < 0; }
};

// What a tooltip shows and how: texts, placement against its widget and look. The tooltip
// manager writes `delay`, `moving` and `init` when it registers and first shows it.
struct TooltipInfo {
    using Ptr = std::shared_ptr<TooltipInfo>;

    TooltipStyle::Ptr style = std::make_shared<TooltipStyle>();
    std::string title;
    std::string body;
    Anchor::Ptr anchor;
    // The entry's own hover delay in seconds; used only when 0 or more.
    std::optional<double> delay;
    // The shown box follows the widget when it moves.
    std::optional<bool> moving;
    bool init = false;
};

}  // namespace vx
