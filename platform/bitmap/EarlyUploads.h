#pragma once
#include <memory>

#include "platform/bitmap/BitmapData.h"

namespace platform {

// Bitmaps decoded ahead whose textures the renderer makes before anything draws them, a
// bounded number of pixels a frame. Filled from any thread; taken on the main thread. Held
// weakly: a bitmap nobody keeps is passed over.
class EarlyUploads {
public:
    static void add(const std::shared_ptr<BitmapData>& bitmap);
    // The first bitmap added and still alive, taken out; null when none is left.
    static std::shared_ptr<BitmapData> next();
    static void clear();
};

}  // namespace platform
