#pragma once
#include <cstdint>

#include "platform/bitmap/BitmapData.h"

namespace vx {

// A bitmap made empty and then given the pixels of an embedded PNG resource. A missing
// or unreadable resource is reported in the trace and leaves the bitmap empty (0x0).
class VxEmbeddedBitmap : public platform::BitmapData {
protected:
    VxEmbeddedBitmap(const char* resource, bool transparent, uint32_t fillColor);
};

}  // namespace vx
