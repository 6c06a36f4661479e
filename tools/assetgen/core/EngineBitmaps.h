#pragma once
#include <string>
#include <utility>
#include <vector>

#include "tools/assetgen/common/Raster.h"

namespace assetgen {

// The images of the engine's embedded-bitmap classes, by dotted class path
// ("vx.system.GraphicLogo", ...): preloader, cursor, virtual pad, transitions.
std::vector<std::pair<std::string, Image>> drawEngineBitmaps();
// The 23 debugger icons, by dotted class path.
std::vector<std::pair<std::string, Image>> drawDebuggerIcons();
// The frame list of the virtual pad image: "name = x y w h" lines ending in CRLF.
std::string virtualInputFrames();

}  // namespace assetgen
