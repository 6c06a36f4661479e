#pragma once
#include "platform/bitmap/BitmapData.h"
#include "platform/text/TextLayout.h"

namespace platform {

// Draws the laid-out glyphs source-over onto `target`, shifted left by scrollH.
void drawTextLayout(const TextLayout& layout, BitmapData& target, double scrollH);

}  // namespace platform
