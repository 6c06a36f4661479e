#pragma once
#include <memory>
#include <string>

#include "engine/graphics/VxGraphicAsset.h"

namespace platform {
class Object;
}

namespace vx {
class VxUISprite;
}

// Helpers that make or change widgets.
namespace vx::U {

// A new UI sprite at (0, 0) showing the asset.
std::shared_ptr<VxUISprite> fsx(const VxGraphicAsset& asset);
// The label text of a text-label button, or of the first text in a sprite button's label
// group; anything else is left alone.
void setButtonLabel(const std::shared_ptr<platform::Object>& button, const std::string& text);

}  // namespace vx::U
