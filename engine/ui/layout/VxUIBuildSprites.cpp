// Builders of image widgets: "sprite" and the 9-slice nodes.
#include "engine/graphics/BitmapCache.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UScaledImages.h"
#include "engine/ui/util/UTextUtil.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/util/VxStringUtil.h"

namespace vx {
namespace {

// The side clamped into the limits: below the minimum, the minimum; else above the maximum, the maximum.
int32_t limited(int32_t side, const std::optional<double>& min, const std::optional<double>& max) {
    // An absent limit is skipped. The -1 that marks an open side is compared like any other
    // number, so with a minimum of 50 it becomes 50 and counts as a given side from then on.
    if (min && side < *min) return VxUI::wholePart(*min);
    if (max && side > *max) return VxUI::wholePart(*max);
    return side;
}

}  // namespace

// A missing attribute and an unlisted word both end as TILE_NONE, while "true" means both
// directions.
int VxUI::_loadTileRule(const Xml& data) {
    const std::string tile = U::xml_str(data, "tile", true, "");
    if (tile == "h" || tile == "horizontal") return VxUI9SliceSprite::TILE_H;
    if (tile == "v" || tile == "vertical") return VxUI9SliceSprite::TILE_V;
    if (tile == "all" || tile == "both" || tile == "hv" || tile == "vh" || tile == "true")
        return VxUI9SliceSprite::TILE_BOTH;
    return VxUI9SliceSprite::TILE_NONE;
}

std::shared_ptr<VxUISprite> VxUI::_loadSprite(const Xml& data) {
    // A definition that was not found: nothing to build.
    if (!data) return nullptr;
    const std::string src = loadScaledSrc(data);
    const auto bounds = calcMaxMinSize(data);
    // The default axis of -1 keeps a plain resize_ratio apart from resize_ratio_x and
    // resize_ratio_y, which bring their own axis. The point carries the ratio in x and the axis in
    // y, and a ratio of -1 means none was given.
    const auto ratioAxis = getResizeRatio(data, -1);
    const double ratio = ratioAxis->x();
    int axis = wholePart(ratioAxis->y());
    const auto point = _loadCompass(data, "resize_point");
    int32_t W = wholePart(_loadWidth(data, -1)), H = wholePart(_loadHeight(data, -1));
    // The limits come before the choice of branch below, because they can turn an open side into a
    // fixed one and so decide whether the image is scaled at all.
    if (bounds) {
        W = limited(W, bounds->min_width, bounds->max_width);
        H = limited(H, bounds->min_height, bounds->max_height);
    }
    std::shared_ptr<VxUISprite> sprite;
    // Without a source the sprite is a plain W by H graphic, filled with 0 when no color is given.
    if (src.empty()) {
        const std::string color = data.get("color").value_or("");
        sprite = VxSprite::create<VxUISprite>(0, 0);
        sprite->makeGraphic(W, H, color.empty() ? 0 : U::parseHex(color));
    } else if (W == -1 && H == -1) {
        sprite = VxSprite::create<VxUISprite>(0, 0, src);
    } else {
        // The ratio fills in a side only when exactly one is open. With ratio 2 and only a width
        // of 100, the axis becomes RESIZE_RATIO_Y and H = 0.5 * 100 = 50. An axis named by the
        // node is kept instead of being chosen here.
        if (ratio != -1 && (W == -1) != (H == -1)) {
            if (axis == -1) axis = W == -1 ? VxUISprite::RESIZE_RATIO_X : VxUISprite::RESIZE_RATIO_Y;
            if (axis == VxUISprite::RESIZE_RATIO_Y) H = wholePart((1 / ratio) * W);
            if (axis == VxUISprite::RESIZE_RATIO_X) W = wholePart((1 / ratio) * H);
        }
        const bool smooth = loadSmooth(data, true);
        // Scaling starts from the node's own src attribute, not from the path loadScaledSrc
        // returned, which serves only as the fallback.
        const auto scaled = U::loadScaledImage(data.get("src").value_or(""), W, H, smooth);
        // A missing image: the source as it stands (the sprite shows its own fallback).
        sprite = VxSprite::create<VxUISprite>(0, 0, scaled.value_or(src));
    }
    sprite->set_resize_point(point);
    sprite->set_resize_ratio(ratio);
    // This may be the axis chosen above for an open side, so later resizing follows the same side
    // as loading did.
    sprite->resize_ratio_axis = axis;
    return sprite;
}

std::shared_ptr<VxUI9SliceSprite> VxUI::_load9SliceSprite(const Xml& data, const std::string& loadCode) {
    // A definition that was not found: nothing to build.
    if (!data) return nullptr;
    const auto ratioAxis = getResizeRatio(data);
    const uint32_t color = _loadColor(data);
    const auto point = _loadCompass(data, "resize_point");
    const auto bounds = calcMaxMinSize(data);
    std::string src = U::xml_gfx(data, "src");
    const bool scaledSource = !data.elementsNamed("scale_src").empty();
    if (scaledSource) {
        const std::string unscaled = src;
        src = loadScaledSrc(data, "src", "scale_src");
        // The unscaled image is queued for cleanup only if another path replaced it; otherwise it
        // is the very image the widget will use.
        if (src != unscaled) addToCleanup(unscaled);
    }
    std::optional<VxGraphicAsset> graphic;
    if (!src.empty()) graphic = src;
    // A tab menu without a source gets a stock image. For other load codes graphic stays empty and
    // the widget is created without one.
    if (src.empty() && loadCode == "tab_menu") graphic = std::string("vx/vx-ui/img/chrome_flat.png");
    int32_t W = wholePart(_loadWidth(data)), H = wholePart(_loadHeight(data));
    if (bounds) {
        W = limited(W, bounds->min_width, bounds->max_width);
        H = limited(H, bounds->min_height, bounds->max_height);
    }
    // The test follows the limits, so a minimum can rescue an empty side: width 0 with min_width
    // 20 goes on as 20. A side still at 0 yields no widget, and callers must expect null.
    if (W == 0 || H == 0) return nullptr;
    auto slice9 = VxStringUtil::toIntArray(data.get("slice9"));
    std::string id;
    if (scaledSource) {
        // The slice coordinates were written for the unscaled image, so they are adapted to the
        // scaled one. The cached bitmap, if there is one, takes the place of the path, and the
        // scaled path also serves as the id.
        slice9 = load9SliceSprite_scaleSub(slice9, data, src);
        if (auto cached = BitmapCache::instance().get(src)) graphic = cached;
        id = src;
    }
    return VxSprite::create<VxUI9SliceSprite>(0, 0, graphic, platform::Rectangle{0, 0, double(W), double(H)}, slice9,
                                              _loadTileRule(data), U::xml_bool(data, "smooth"), id, ratioAxis->x(),
                                              point, wholePart(ratioAxis->y()), false, color);
}

}  // namespace vx
