#pragma once
#include <cstdint>
#include <memory>

#include "engine/graphics/VxBitmapClass.h"
#include "engine/input/VxEmbeddedBitmap.h"

namespace vx {

// Built-in images of the transitions. The size arguments have no effect: each bitmap
// takes its image's own size.

// 128 x 128 grey: white toward the top-left, black toward the bottom-right, with a soft
// edge along the anti-diagonal.
class GraphicDiagonalGradient : public VxEmbeddedBitmap {
public:
    static constexpr const char* resourceName =
        "__ASSET__:bitmap_vx_addons_transition__TransitionFade_GraphicDiagonalGradient";
    GraphicDiagonalGradient(int = 0, int = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(resourceName, transparent, fillColor) {}
};

// 544 x 32 strips of 17 tiles: empty, 15 steps of a growing white shape, full.
class GraphicTransTileSquare : public VxEmbeddedBitmap {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_vx_addons_transition_GraphicTransTileSquare";
    GraphicTransTileSquare(int = 0, int = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(resourceName, transparent, fillColor) {}
};

class GraphicTransTileCircle : public VxEmbeddedBitmap {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_vx_addons_transition_GraphicTransTileCircle";
    GraphicTransTileCircle(int = 0, int = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(resourceName, transparent, fillColor) {}
};

class GraphicTransTileDiamond : public VxEmbeddedBitmap {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_vx_addons_transition_GraphicTransTileDiamond";
    GraphicTransTileDiamond(int = 0, int = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(resourceName, transparent, fillColor) {}
};

// The tile strips as bitmap classes, cached under their dotted names.
struct TransitionTileClasses {
    static const std::shared_ptr<const VxBitmapClass>& square();
    static const std::shared_ptr<const VxBitmapClass>& circle();
    static const std::shared_ptr<const VxBitmapClass>& diamond();
};

}  // namespace vx
