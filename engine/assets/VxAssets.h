#pragma once
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "engine/graphics/VxBitmapClass.h"

namespace platform {
class BitmapData;
class Graphics;
class Sound;
}  // namespace platform

namespace vx {

class VxAtlasFrames;

// A graphic given as a bitmap, an embedded bitmap class or an asset id (or nothing).
using VxGraphicSource = std::variant<std::monostate, std::shared_ptr<platform::BitmapData>,
                                     std::shared_ptr<const VxBitmapClass>, std::string>;

// The engine's font names, logo drawing and graphic-source conversions.
class VxAssets {
public:
    VxAssets() = delete;

    static inline const std::string FONT_DEFAULT = "Nokia Cellphone FC Small";
    // Written by whoever wants the debugger in another face; read when a field is made.
    static inline std::string FONT_DEBUGGER = "Monsterrat";

    // A fresh decode of the image asset, or null when the library has no such image.
    static std::shared_ptr<platform::BitmapData> getBitmapData(const std::string& id);
    static std::shared_ptr<platform::BitmapData> getBitmapFromClass(const VxBitmapClass& source);
    // The sound asset `id` + ".ogg" (cached by the platform); null when missing.
    static std::shared_ptr<platform::Sound> getSound(const std::string& id);

    static std::shared_ptr<platform::BitmapData> resolveBitmapData(const VxGraphicSource& graphic);
    // The key when given; else the class name or the asset id; null for a bare bitmap.
    static std::optional<std::string> resolveKey(const VxGraphicSource& graphic,
                                                 const std::optional<std::string>& key = std::nullopt);

    // The engine logo as five filled polygons in a 100 x 100 box.
    static void drawLogo(platform::Graphics& graph);
    // The frames of the embedded virtual-pad image.
    static std::shared_ptr<VxAtlasFrames> getVirtualInputFrames();
};

}  // namespace vx
