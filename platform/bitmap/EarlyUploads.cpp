#include "platform/bitmap/EarlyUploads.h"

#include <deque>
#include <mutex>

namespace platform {

namespace {

struct Queue {
    std::mutex mutex;
    std::deque<std::weak_ptr<BitmapData>> bitmaps;
};

Queue& queue() {
    static Queue q;
    return q;
}

}  // namespace

void EarlyUploads::add(const std::shared_ptr<BitmapData>& bitmap) {
    std::lock_guard lock(queue().mutex);
    queue().bitmaps.push_back(bitmap);
}

std::vector<std::shared_ptr<BitmapData>> EarlyUploads::take(int64_t maxPixels) {
    std::vector<std::shared_ptr<BitmapData>> taken;
    int64_t pixels = 0;
    std::lock_guard lock(queue().mutex);
    auto& bitmaps = queue().bitmaps;
    while (!bitmaps.empty() && (taken.empty() || pixels < maxPixels)) {
        auto bitmap = bitmaps.front().lock();
        if (bitmap && pixels > 0 && pixels + int64_t(bitmap->width()) * bitmap->height() > maxPixels) break;
        bitmaps.pop_front();
        if (!bitmap) continue;
        pixels += int64_t(bitmap->width()) * bitmap->height();
        taken.push_back(std::move(bitmap));
    }
    return taken;
}

void EarlyUploads::clear() {
    std::lock_guard lock(queue().mutex);
    queue().bitmaps.clear();
}

}  // namespace platform
