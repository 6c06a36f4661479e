// Builders of plain shapes: "box", "line", "region", "tile_test", "bar", and bitmap rectangles.
#include <cmath>
#include <limits>

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/math/VxColor.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UGeometry.h"
#include "engine/ui/util/UTextUtil.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {
namespace {

// Builds the plain shapes of a layout and cuts rectangles out of bitmaps. The shape builders read
// sizes as whole numbers, apply the node's minimum and maximum, read the colours and create the
// widget at (0, 0). Boxes are drawn into bitmaps that equal boxes share through the cache, while a
// bar gathers its colours and images in a style record before it is sized and given its value. The
// infinite value stands for a limit that is not set.
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The side clamped by the limits, as whole numbers.
int32_t clampSide(int32_t side, const std::optional<double>& min, const std::optional<double>& max) {
    // The minimum is tested first, and a missing limit leaves its side open: a side of 50 with a
    // maximum of 40 gives 40.
    if (min && side < *min) return VxUI::wholePart(*min);
    if (max && side > *max) return VxUI::wholePart(*max);
    return side;
}

// A "color" attribute read as a colour: absent gives `def`, empty gives 0; other text throws.
uint32_t shapeColor(const platform::XmlNode& data, const char* def) {
    const std::string text = U::xml_str(data, "color", true, def);
    return text.empty() ? 0 : U::parseHex(text);
}

// A colour name or hex text; 0 when it is neither.
uint32_t colorOrZero(const std::string& text) {
    const auto color = VxColor::fromString(text);
    return color ? color->argb() : 0;
}

}  // namespace

// Draws a frame: a filled rectangle with its inside cleared. Boxes of equal size, colour and
// thickness share one bitmap.
std::shared_ptr<VxUISprite> VxUI::_loadBox(const Xml& data) {
    const int32_t t = wholePart(_loadWidth(data, 1, "thickness"));
    // No side lies beyond an infinite limit, so clampSide never has to turn one into a whole
    // number.
    const SizeLimits limits = calcMaxMinSize(data).value_or(SizeLimits{-kInfinity, -kInfinity, kInfinity, kInfinity});
    const int32_t W = clampSide(wholePart(_loadWidth(data)), limits.min_width, limits.max_width);
    const int32_t H = clampSide(wholePart(_loadHeight(data)), limits.min_height, limits.max_height);
    const uint32_t color = shapeColor(data, "0xff000000");
    auto sprite = VxSprite::create<VxUISprite>(0, 0);
    // The key must hold everything that affects the pixels, or different boxes would share a
    // picture. A default box of 100 by 20 has the key "100x20:-16777216:1", the colour being
    // written as a signed number.
    const std::string key = std::to_string(W) + "x" + std::to_string(H) + ":" + std::to_string(int32_t(color)) + ":" +
                            std::to_string(t);
    if (BitmapCache::instance().checkCache(key)) {
        sprite->loadGraphic(key);
        return sprite;
    }
    // Stored under the key checked above, so the next equal box takes the early return.
    sprite->makeGraphic(W, H, color, false, key);
    // Clears the inside to transparent: at 100 by 20 with a thickness of 1, that is 98 by 18
    // pixels starting at (1, 1).
    if (sprite->graphic && sprite->graphic->bitmap())
        sprite->graphic->bitmap()->fillRect(platform::Rectangle{double(t), double(t), double(W - 2 * t), double(H - 2 * t)},
                                            0);
    return sprite;
}

std::shared_ptr<VxUILine> VxUI::_loadLine(const Xml& data) {
    const std::string axisWord = U::xml_str(data, "axis", true, "horizontal");
    const int32_t t = wholePart(_loadWidth(data, -1, "thickness"));
    SizeLimits limits = calcMaxMinSize(data).value_or(SizeLimits{1, 1, kInfinity, kInfinity});
    // Any word not listed here gives a vertical line.
    const bool horizontal = axisWord == "h" || axisWord == "horz" || axisWord == "horizontal";
    // Equal limits pin the side across the line to the thickness: with a thickness of 3 a
    // horizontal line gets a height of 3, whatever "height" says.
    if (horizontal) limits.min_height = limits.max_height = t;
    if (axisWord == "v" || axisWord == "vert" || axisWord == "vertical") limits.min_width = limits.max_width = t;
    const int32_t W = clampSide(wholePart(_loadWidth(data)), limits.min_width, limits.max_width);
    const int32_t H = clampSide(wholePart(_loadHeight(data)), limits.min_height, limits.max_height);
    const uint32_t color = shapeColor(data, "0xff000000");
    // The length is the side along the axis, already clamped by the limits.
    const double length = horizontal ? W : H;
    const double thickness = t != -1 ? t : horizontal ? H : W;
    return VxSprite::create<VxUILine>(0, 0, horizontal ? LineAxis::HORIZONTAL : LineAxis::VERTICAL, length, thickness,
                                      color);
}

std::shared_ptr<VxUIRegion> VxUI::_loadRegion(const Xml& data) {
    const auto limits = calcMaxMinSize(data);
    double W = wholePart(_loadWidth(data)), H = wholePart(_loadHeight(data));
    if (limits) {
        platform::Point size{W, H};
        // Changes size in place. The limits may have fractions, so the whole part is taken again
        // afterwards.
        U::conformToBounds(size, &*limits);
        W = wholePart(size.x);
        H = wholePart(size.y);
    }
    auto region = VxSprite::create<VxUIRegion>(0, 0, W, H);
    region->set_visible(U::xml_bool(data, "visible", true));
    return region;
}

// Fits square tiles into the size: minimums widen the area first, then the tile side is chosen,
// then maximums shrink it.
std::shared_ptr<VxUITileTest> VxUI::_loadTileTest(const Xml& data) {
    // At least one tile each way.
    const int32_t tilesW = std::max(U::xml_i(data, "tiles_w", 2), 1), tilesH = std::max(U::xml_i(data, "tiles_h", 2), 1);
    double W = _loadWidth(data), H = _loadHeight(data);
    const auto limits = calcMaxMinSize(data);
    if (limits && limits->min_width && *limits->min_width > W) W = *limits->min_width;
    if (limits && limits->min_height && *limits->min_height > H) H = *limits->min_height;
    // The tighter direction decides: 100 by 60 with 4 by 2 tiles gives min(25, 30) = 25.
    int32_t side = std::min(wholePart(W / tilesW), wholePart(H / tilesH));
    int32_t sideW = side, sideH = side;
    // The maximum applies to the whole row: 4 tiles of 25 make 100, so a max_width of 80 brings
    // the side down to 20. Going through double keeps the product from overflowing.
    if (limits && limits->max_width && *limits->max_width < double(side) * tilesW)
        sideW = wholePart(*limits->max_width / tilesW);
    if (limits && limits->max_height && *limits->max_height < double(side) * tilesH)
        sideH = wholePart(*limits->max_height / tilesH);
    // The smaller side keeps the tiles square within both maximums. The floor of 2 comes last and
    // wins over them, and it also covers a node without a size.
    side = std::max(std::min(sideW, sideH), 2);
    const uint32_t color1 = colorOrZero(U::xml_str(data, "color1", true, "0x808080"));
    const uint32_t color2 = colorOrZero(U::xml_str(data, "color2", true, "0xc4c4c4"));
    auto tiles = VxSprite::create<VxUITileTest>(0, 0, side, side, tilesW, tilesH, color1, color2,
                                                U::xml_bool(data, "floor_to_even"));
    tiles->baseTileSize = U::xml_i(data, "base_tile_size", -1);
    return tiles;
}

// The general attributes "color", "colors" and "src" are fallbacks for the filled part. The empty
// part has no fallbacks.
std::shared_ptr<VxUIBar> VxUI::_loadBar(const Xml& data) {
    static const std::pair<const char*, VxBarFillDirection> directions[] = {
        {"left_to_right", VxBarFillDirection::LEFT_TO_RIGHT},
        {"right_to_left", VxBarFillDirection::RIGHT_TO_LEFT},
        {"top_to_bottom", VxBarFillDirection::TOP_TO_BOTTOM},
        {"bottom_to_top", VxBarFillDirection::BOTTOM_TO_TOP},
        {"horizontal_inside_out", VxBarFillDirection::HORIZONTAL_INSIDE_OUT},
        {"horizontal_outside_in", VxBarFillDirection::HORIZONTAL_OUTSIDE_IN},
        {"vertical_inside_out", VxBarFillDirection::VERTICAL_INSIDE_OUT},
        {"vertical_outside_in", VxBarFillDirection::VERTICAL_OUTSIDE_IN},
    };
    // Here -1 marks a side that was not given.
    const int32_t W = wholePart(_loadWidth(data, -1)), H = wholePart(_loadHeight(data, -1));
    const std::string directionName = U::xml_str(data, "fill_direction", true, "");
    VxBarFillDirection direction = VxBarFillDirection::LEFT_TO_RIGHT;
    // An unknown or missing direction matches nothing and leaves left to right.
    for (const auto& [name, value] : directions)
        if (directionName == name) direction = value;
    const std::string parentId = U::xml_str(data, "parent_ref", true, "");
    const Widget parent = parentId.empty() ? nullptr : getAsset(parentId);
    const std::string variable = data.get("variable").value_or("");
    double value = U::xml_f(data, "value", -1);
    const double min = U::xml_f(data, "min", 0), max = U::xml_f(data, "max", 100);
    // A value of -1, given or by default, means full: with a max of 100 the bar starts at 100.
    if (value == -1) value = max;
    const auto borderColor = U::xml_color(data, "border_color");
    auto filledColor = U::xml_color(data, "filled_color");
    if (!filledColor) filledColor = U::xml_color(data, "color");
    const auto emptyColor = U::xml_color(data, "empty_color");
    auto filledColors = U::xml_colorArray(data, "filled_colors");
    const auto emptyColors = U::xml_colorArray(data, "empty_colors");
    if (!filledColors) filledColors = U::xml_colorArray(data, "colors");
    std::string filledImgSrc = loadScaledSrc(data, "src_filled");
    const std::string emptyImgSrc = loadScaledSrc(data, "src_empty");
    if (filledImgSrc.empty()) filledImgSrc = loadScaledSrc(data, "src");
    // Opaque red is used only when there is no filled image, colour or colour list, so the filled
    // part still has a look.
    if (filledImgSrc.empty() && !filledColor && !filledColors) filledColor = 0xFFFF0000u;

    // A missing colour becomes a null value and stays distinct from colour 0. Others are stored as
    // signed numbers, so 0xFFFF0000 becomes -65536.
    auto colorValue = [](const std::optional<uint32_t>& c) {
        return c ? platform::Dynamic(int32_t(*c)) : platform::Dynamic();
    };
    auto colorList = [](const std::optional<std::vector<uint32_t>>& list) {
        if (!list) return platform::Dynamic();
        auto array = platform::Dynamic::array();
        for (uint32_t c : *list) array.push(platform::Dynamic(int32_t(c)));
        return array;
    };
    auto style = platform::Dynamic::record();
    style.set("filledColors", colorList(filledColors));
    style.set("emptyColors", colorList(emptyColors));
    style.set("chunkSize", platform::Dynamic(U::xml_i(data, "chunk_size", 1)));
    style.set("gradRotation", platform::Dynamic(U::xml_i(data, "rotation", 90)));
    style.set("filledImgSrc", platform::Dynamic(filledImgSrc));
    style.set("emptyImgSrc", platform::Dynamic(emptyImgSrc));
    style.set("borderColor", colorValue(borderColor));
    style.set("filledColor", colorValue(filledColor));
    style.set("emptyColor", colorValue(emptyColor));

    // The 100 by 10 default applies only when both sides are missing.
    const bool unsized = W == -1 && H == -1;
    auto bar = VxSprite::create<VxUIBar>(0, 0, direction, unsized ? 100 : W, unsized ? 10 : H, parent, variable, min,
                                         max, bool(borderColor));
    // The order is style, size, value, so the value is set on a bar that already has its final
    // look and size.
    bar->set_style(style);
    bar->resize(bar->barWidth, bar->barHeight);
    bar->set_value(value);
    return bar;
}

// Returns a new bitmap instead of the loaded image, so changing it leaves the source alone. Null
// means that the image was not found.
std::shared_ptr<platform::BitmapData> VxUI::_loadBitmapRect(const std::string& source, const std::string& rect_str) {
    const auto image = platform::Assets::getBitmapData(U::gfx(source), true);
    if (!image) return nullptr;
    platform::Rectangle rect{0, 0, double(image->width()), double(image->height())};
    // Four numbers are x, y, width and height: 10, 20, 32, 16 copies 32 by 16 pixels from (10,
    // 20). Any other count copies the whole image.
    const std::vector<int32_t> parts = intParts(rect_str);
    if (parts.size() == 4) rect = platform::Rectangle{double(parts[0]), double(parts[1]), double(parts[2]), double(parts[3])};
    auto copy = platform::BitmapData::create(wholePart(rect.width), wholePart(rect.height), true, 0x00FFFFFF);
    copy->copyPixels(*image, rect, platform::Point{0, 0});
    return copy;
}

}  // namespace vx
