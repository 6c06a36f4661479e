/*
 * Releases bitmaps and detaches display children, accepting null pointers throughout.
 */
#include "engine/util/VxDestroyUtil.h"

#include "platform/bitmap/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"

namespace vx {

std::nullptr_t VxDestroyUtil::dispose(const std::shared_ptr<platform::BitmapData>& bitmap) {
    if (bitmap) bitmap->dispose();
    return nullptr;
}

std::shared_ptr<platform::BitmapData> VxDestroyUtil::disposeIfNotEqual(
    const std::shared_ptr<platform::BitmapData>& bitmap, double width, double height) {
    // The size must match exactly on both sides. A null bitmap falls through to dispose, which
    // also returns null, so callers can test the result to decide whether to create a new one.
    if (bitmap && bitmap->width() == width && bitmap->height() == height) return bitmap;
    return dispose(bitmap);
}

void VxDestroyUtil::removeChild(platform::DisplayObjectContainer* parent, platform::DisplayObject* child) {
    if (parent && child && parent->contains(child)) parent->removeChild(child);
}

}  // namespace vx
