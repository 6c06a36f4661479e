/*
 * Holds a shared bitmap and gives its pixel rectangle as the content bounds, or an empty one
 * without it.
 */
#include "platform/display/Bitmap.h"

#include "platform/bitmap/BitmapData.h"

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> bitmapData, bool smoothing)
    : bitmapData_(std::move(bitmapData)), smoothing_(smoothing) {}

Rectangle Bitmap::contentBounds() const { return bitmapData_ ? bitmapData_->rect() : Rectangle{}; }

}  // namespace platform
