#pragma once
#include <memory>
#include <string>
#include <variant>

namespace platform {
class BitmapData;
}

namespace vx {

class VxGraphic;

// What the bitmap cache accepts as a graphic source: a cached graphic, a bitmap, or an asset id.
struct VxGraphicAsset {
    VxGraphicAsset(std::shared_ptr<VxGraphic> graphic) : value(std::move(graphic)) {}
    VxGraphicAsset(std::shared_ptr<platform::BitmapData> bitmap) : value(std::move(bitmap)) {}
    VxGraphicAsset(std::string id) : value(std::move(id)) {}
    VxGraphicAsset(const char* id) : value(std::string(id)) {}

    std::variant<std::shared_ptr<VxGraphic>, std::shared_ptr<platform::BitmapData>, std::string> value;
};

}  // namespace vx
