#pragma once
#include <memory>

#include "engine/graphics/VxGraphicAsset.h"

namespace vx {

class VxGraphic;
class VxPoint;
class VxRect;

// The cached copy of a source's graphic cut into frames of frameSize with spacing and
// repeated edge pixels around each frame, made and cached on first request under the
// cache's spaces-and-borders key. Null when the source gives no graphic.
std::shared_ptr<VxGraphic> paddedGraphic(const VxGraphicAsset& source, const VxPoint* frameSize, const VxPoint* spacing,
                                         const VxPoint* border, const VxRect* region);

}  // namespace vx
