#pragma once
#include <memory>

#include "engine/math/VxPoint.h"
#include "engine/util/IVxDestroyable.h"

namespace platform {
class BitmapData;
}

namespace vx {

// A bitmap effect of an effect sprite's chain: updated every frame while active, applied to
// the sprite's picture, and reporting how far it moved the picture's top-left corner.
class IVxEffect : public IVxDestroyable {
public:
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;

    bool active = true;
    // May be null.
    VxPoint::Ptr offset;

    virtual void update(double elapsed) = 0;
    // Takes the bitmap over (it may be disposed) and returns the changed picture, owned by the caller.
    virtual BitmapPtr apply(BitmapPtr bitmap) = 0;
};

}  // namespace vx
