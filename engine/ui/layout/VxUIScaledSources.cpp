// Image sources of widget nodes, scaled per screen shape by their "scale" children.
#include <algorithm>
#include <cmath>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UScaledImages.h"
#include "engine/ui/util/UXmlReaders.h"
#include "platform/assets/Assets.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

bool VxUI::loadSmooth(const Xml& data, bool def) {
    std::string s = U::xml_str(data, "smooth", true, def ? "true" : "false");
    if (s.empty()) s = U::xml_str(data, "antialias", true, def ? "true" : "false");
    return U::boolify(s);
}

double VxUI::_loadScale(const Xml& data, double def, const std::string& str) const {
    return _loadHeight(data, def, str, "none");
}

// Does nothing while no list is being kept, and records a key once however many widgets use it.
void VxUI::addToScaledAssets(const std::string& key) {
    if (_scaledAssets && std::find(_scaledAssets->begin(), _scaledAssets->end(), key) == _scaledAssets->end())
        _scaledAssets->push_back(key);
}

// Walks the scale nodes in order, and the first one that fits the screen decides. It either
// returns the key of a stored scaled image or breaks out to the unscaled source; later nodes are
// not tried after a break.
std::string VxUI::loadScaledSrc(const Xml& data, const std::string& attName, const std::string& scaleName, int tileW,
                                int tileH) {
    const std::string src = data.get(attName).value_or("");
    // On a 1280 by 720 screen this is about 1.778, so a node with screen_ratio 1.77 fits at the
    // default tolerance of 0.1. A node without the attribute reads as -1 and fits every screen,
    // while 0 fits none.
    const double screenRatio = double(VxG::width) / double(VxG::height);
    for (const Xml& node : data.elementsNamed(scaleName)) {
        const double r = U::xml_f(node, "screen_ratio", -1);
        // A negative ratio applies to every screen, a positive one within its tolerance.
        if (!(r < 0) && !(r > 0 && std::abs(r - screenRatio) <= U::xml_f(node, "tolerance", 0.1))) continue;
        const std::string variant = src + node.get("suffix").value_or("");
        const bool smooth = loadSmooth(node, true);
        double sx = -1, sy = -1;
        const double toHeight = _loadHeight(node, -1, "to_height");
        // Measurements come from the plain source, although the image that gets scaled below is
        // the suffixed variant.
        const auto bitmap = U::getBmp(U::gfx(src));
        double s = -1;
        // to_height wins over the other scales: 96 for an image 48 high gives 2 on both axes. The
        // single scale is read only when to_height is absent, first under its default attribute
        // and then as "value".
        if (toHeight != -1 && bitmap && bitmap->height() > 0) {
            sx = sy = toHeight / bitmap->height();
        } else if (toHeight == -1 && (s = _loadScale(node, -1)) == -1) {
            s = _loadScale(node, -1, "value");
        }
        if (s != -1) {
            sx = sy = s;
        } else if (sx == -1) {
            sx = _loadScaleX(node, -1);
            sy = _loadScaleY(node, -1);
        }
        double w = _loadWidth(node, -1), h = _loadHeight(node, -1);
        if (sx > 0 && sy > 0) {
            // One missing dimension discards the other too, and both are taken from the bitmap. A
            // 40 by 30 image at scale 1.5 becomes 60 by 45. When width and height are both given,
            // the scale multiplies those instead.
            if (w == -1 || h == -1) {
                // Nothing to measure: the image is used as it is.
                if (!bitmap) break;
                w = bitmap->width();
                h = bitmap->height();
            }
            w *= sx;
            h *= sy;
        }
        if (w == 0 || h == 0) break;
        std::optional<std::string> key;
        if (tileW < 2 && tileH < 2) {
            // Tile sizes below 2 on both axes mean a plain image. The tileset path needs the
            // bitmap for its counts: 64 wide with tileW 16 passes 4, and a scaled width of 128
            // passes 8. Without a bitmap the key stays empty and the unscaled source is used.
            key = U::loadScaledImage(variant, w, h, smooth);
        } else if (bitmap) {
            key = U::scaleAndStoreTileset(U::gfx(variant), sy, wholePart(bitmap->width() / double(tileW)),
                                          wholePart(bitmap->height() / double(tileH)), wholePart(w / tileW),
                                          wholePart(h / tileH), smooth);
        }
        if (!key) break;
        addToScaledAssets(*key);
        return *key;
    }
    return src.empty() ? "" : U::gfx(src);
}

// Moves the slice corners from the unscaled image to the scaled one. When there is no scaling or
// the images cannot be measured, the slice comes back as it was.
std::optional<std::vector<int32_t>> VxUI::load9SliceSprite_scaleSub(std::optional<std::vector<int32_t>> slice9,
                                                                    const Xml& data, const std::string& src,
                                                                    const std::string& srcString) {
    if (!slice9) return slice9;
    const std::string raw = data.get(srcString).value_or("");
    const std::string base = raw.empty() ? "" : U::gfx(raw);
    if (base == src) return slice9;
    std::shared_ptr<platform::BitmapData> scaled;
    // The bitmap cache is asked first because `src` may be the key of a scaled image; the base
    // asset is the fallback.
    if (auto graphic = BitmapCache::instance().get(src)) scaled = graphic->bitmap();
    if (!scaled && !base.empty()) scaled = platform::Assets::getBitmapData(base, true);
    const auto unscaled = base.empty() ? nullptr : platform::Assets::getBitmapData(base, false);
    if (!scaled || !unscaled || unscaled->width() == 0 || unscaled->height() == 0) return slice9;
    const double rx = double(scaled->width()) / unscaled->width(), ry = double(scaled->height()) / unscaled->height();
    if (std::abs(rx - 1) <= 0.001 && std::abs(ry - 1) <= 0.001) return slice9;
    auto& s = *slice9;
    // Missing entries become 0 so that the four indexes below are valid.
    if (s.size() < 4) s.resize(4, 0);
    // The far corner is scaled as a margin from the right and bottom edges. Going from 30 to 45
    // wide with s[2] at 22, the margin is 8, scales to 12, and the new value is 45 - 12 = 33.
    const double right = unscaled->width() - s[2], bottom = unscaled->height() - s[3];
    s[0] = wholePart(s[0] * rx);
    s[1] = wholePart(s[1] * ry);
    s[2] = scaled->width() - wholePart(right * rx);
    s[3] = scaled->height() - wholePart(bottom * ry);
    return slice9;
}

}  // namespace vx
