#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/graphics/VxBitmapClass.h"
#include "engine/input/VxEmbeddedBitmap.h"

namespace vx {

// The preloader's built-in images. The size arguments have no effect: each bitmap
// takes its image's own size.

// 100 x 100: the engine logo, four corner triangles around a green diamond.
class GraphicLogo : public VxEmbeddedBitmap {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_vx_system_GraphicLogo";
    GraphicLogo(int = 0, int = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(resourceName, transparent, fillColor) {}
    std::string className() const override { return "GraphicLogo"; }
    static const std::shared_ptr<const VxBitmapClass>& bitmapClass();
};

// 64 x 64: a soft round glow of colour 0x006EA1, opaque at the centre.
class GraphicLogoLight : public VxEmbeddedBitmap {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_vx_system__VxPreloader_GraphicLogoLight";
    GraphicLogoLight(int = 0, int = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(resourceName, transparent, fillColor) {}
    std::string className() const override { return "GraphicLogoLight"; }
    static const std::shared_ptr<const VxBitmapClass>& bitmapClass();
};

// 64 x 64: black shading in the corners and a faint band along each edge.
class GraphicLogoCorners : public VxEmbeddedBitmap {
public:
    static constexpr const char* resourceName = "__ASSET__:bitmap_vx_system__VxPreloader_GraphicLogoCorners";
    GraphicLogoCorners(int = 0, int = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF)
        : VxEmbeddedBitmap(resourceName, transparent, fillColor) {}
    std::string className() const override { return "GraphicLogoCorners"; }
    static const std::shared_ptr<const VxBitmapClass>& bitmapClass();
};

}  // namespace vx
