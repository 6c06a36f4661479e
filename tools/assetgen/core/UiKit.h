#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/common/Raster.h"

namespace assetgen {

// The engine's built-in interface images by asset path ("vx/vx-ui/img/box.png", ...):
// the 27 UI-kit images, the plain button strip and the default sprite graphic.
std::vector<std::pair<std::string, Image>> drawUiKit();

}  // namespace assetgen
