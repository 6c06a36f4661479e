/*
 * Rebuilds a fill bar's images from a style record on every resize. set_style stores the record
 * and calls resize, which reads colours, gradients and image sources from it, passes them to the
 * create methods and then applies range and value again. cloneBar takes the same path on a new
 * bar. As style is a public field, writing to it directly redraws nothing until resize runs.
 */
#include "engine/ui/widgets/VxUIBar.h"

#include "engine/ui/util/UGeometry.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "platform/runtime/IntMath.h"

namespace vx {

using platform::Dynamic;
using platform::toInt32;

namespace {

// An ARGB colour read from a number (stored as an int or, above 0x7FFFFFFF, a float).
uint32_t colorOf(const Dynamic& v, uint32_t fallback) {
    // The bits are kept, so negative ints work as colours: -65536 gives 0xFFFF0000.
    if (v.type() == Dynamic::Type::Int) return uint32_t(v.asInt());
    // Clamped and cast through int64_t, because casting a negative or too large double straight to
    // uint32_t is undefined in C++. 4294901760.0 gives 0xFFFF0000.
    if (v.type() == Dynamic::Type::Float) return uint32_t(int64_t(std::clamp(v.asFloat(), -2147483648.0, 4294967295.0)));
    return fallback;
}

VxBar::Colors colorsOf(const Dynamic& v, VxBar::Colors fallback) {
    // The fallback serves values that are not arrays. An empty array gives an empty list, and an
    // entry that is not a number becomes opaque black.
    if (!v.isArray()) return fallback;
    VxBar::Colors out;
    for (size_t i = 0; i < size_t(v.size()); ++i) out.push_back(colorOf(v.at(i), 0xFF000000));
    return out;
}

}  // namespace

VxUIBar::VxUIBar(double x, double y, std::optional<VxBarFillDirection> direction, int width, int height,
                 std::shared_ptr<platform::Object> parentRef, std::string variable, double min, double max,
                 bool showBorder)
    : VxBar(x, y, direction, U::givenSide(width), U::givenSide(height), std::move(parentRef), std::move(variable), min,
            max, showBorder) {}

void VxUIBar::postConstruct() {
    registerWidgetClasses();
    VxBar::postConstruct();
}

const Dynamic& VxUIBar::set_style(const Dynamic& value) {
    style = value;
    resize(barWidth, barHeight);
    return style;
}

void VxUIBar::resize(double w, double h) {
    barWidth = U::givenSide(toInt32(w));
    barHeight = U::givenSide(toInt32(h));
    set_width(barWidth);
    set_height(barHeight);
    const Dynamic border = style.get("borderColor");
    // The presence of borderColor alone turns the border on, whatever its value. The builds below
    // do not exclude each other: one style can run several, in this order.
    const bool hasBorder = !border.isNull();
    const uint32_t emptyColor = colorOf(style.get("emptyColor"), 0xFF000000);
    const uint32_t filledColor = colorOf(style.get("filledColor"), 0xFFFF0000);
    const uint32_t borderColor = colorOf(border, 0xFF000000);
    if (!style.get("filledColor").isNull()) createFilledBar(emptyColor, filledColor, hasBorder, borderColor);
    const Dynamic filledColors = style.get("filledColors");
    if (!filledColors.isNull()) {
        const Dynamic chunk = style.get("chunkSize"), rotation = style.get("gradRotation");
        createGradientBar(colorsOf(style.get("emptyColors"), {0xFF000000}), colorsOf(filledColors, {}),
                          chunk.isNull() ? 1 : chunk.asInt(), rotation.isNull() ? 180 : rotation.asInt(), hasBorder,
                          borderColor);
    }
    const Dynamic filledImg = style.get("filledImgSrc");
    // Just an empty string skips this step. A null filledImgSrc still calls createImageBar, with
    // no fill image and the two plain colours.
    if (!(filledImg.type() == Dynamic::Type::String && filledImg.str().empty())) {
        const Dynamic emptyImg = style.get("emptyImgSrc");
        std::optional<VxGraphicAsset> empty, fill;
        if (emptyImg.type() == Dynamic::Type::String && !emptyImg.str().empty()) empty = VxGraphicAsset(emptyImg.str());
        if (filledImg.type() == Dynamic::Type::String && !filledImg.str().empty()) fill = VxGraphicAsset(filledImg.str());
        createImageBar(empty, fill, emptyColor, filledColor);
    }
    // Applied again last, once the images have been rebuilt.
    setRange(min, max);
    set_value(value);
}

std::shared_ptr<VxUIBar> VxUIBar::cloneBar() const {
    const bool hasBorder = !style.get("borderColor").isNull();
    // With a border, both sides are passed 2 pixels smaller: a width of 102 gives 100. The resize
    // below then uses the copy's own barWidth and barHeight.
    const int shrink = hasBorder ? 2 : 0;
    auto copy = VxSprite::create<VxUIBar>(x, y, fillDirection, toInt32(get_width()) - shrink,
                                          toInt32(get_height()) - shrink, parent.lock(), parentVariable, min, max,
                                          hasBorder);
    copy->style = style;
    copy->resize(copy->barWidth, copy->barHeight);
    copy->set_value(value);
    return copy;
}

}  // namespace vx
