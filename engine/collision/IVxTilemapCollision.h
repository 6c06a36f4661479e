#pragma once
#include <memory>

#include "engine/core/VxOverlapCallbacks.h"
#include "engine/math/VxPoint.h"

namespace vx {

// What separation needs of a tile map (an object whose vxType is TILEMAP): the walk over
// the tiles under `object`, calling `callback` with (tile, object), or (object, tile) when
// `flipCallbackParams` is set. `position` places the map elsewhere (null: where it is).
// True when any tile overlap was processed.
class IVxTilemapCollision {
public:
    virtual ~IVxTilemapCollision() = default;
    virtual bool overlapsWithCallback(const std::shared_ptr<VxObject>& object, const VxProcessCallback& callback,
                                      bool flipCallbackParams, const VxPoint::Ptr& position) = 0;
};

}  // namespace vx
