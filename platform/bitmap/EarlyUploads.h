#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"

namespace platform {

// Bitmaps decoded ahead whose textures the renderer makes before anything draws them, a
// bounded number of pixels a frame. Filled from any thread; taken on the main thread. Held
// weakly: a bitmap nobody keeps is passed over.
class EarlyUploads {
public:
    static void add(const std::shared_ptr<BitmapData>& bitmap);
    // The bitmaps still alive, in the order added, up to about `maxPixels` (at least one).
    static std::vector<std::shared_ptr<BitmapData>> take(int64_t maxPixels);
    static void clear();
};

}  // namespace platform
