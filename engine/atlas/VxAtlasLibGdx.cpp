/*
 * Describes the atlas as text in the libGDX atlas format: a header with the atlas name and fixed
 * page settings, then one entry for each key in nodes. The map's sorted keys set the order, not
 * the order of insertion.
 */
#include <string>

#include "engine/atlas/VxAtlas.h"

namespace vx {

std::string VxAtlas::getLibGdxData() const {
    std::string text = "\n" + name + "\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (const auto& [key, node] : nodes) {
        // An atlas that allows rotation writes height before width for every region.
        const int a = allowRotation ? node->height() : node->width();
        const int b = allowRotation ? node->width() : node->height();
        const std::string size = std::to_string(a) + ", " + std::to_string(b);
        text += key + "\n  rotate: " + (node->rotated ? "true" : "false") + "\n  xy: " + std::to_string(node->x()) +
                ", " + std::to_string(node->y()) + "\nsize: " + size + "\norig: " + size +
                "\n  offset: 0, 0\n  index: -1\n";
    }
    return text;
}

}  // namespace vx
