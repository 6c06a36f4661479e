/*
 * Keeps one process-wide, mutex-guarded queue of weak references, which add() fills at the back
 * and next() empties from the front.
 */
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

std::shared_ptr<BitmapData> EarlyUploads::next() {
    std::lock_guard lock(queue().mutex);
    auto& bitmaps = queue().bitmaps;
    while (!bitmaps.empty()) {
        // The strong reference is taken before the pop, so a live bitmap cannot vanish before it
        // is returned.
        auto bitmap = bitmaps.front().lock();
        bitmaps.pop_front();
        if (bitmap) return bitmap;
    }
    return nullptr;
}

void EarlyUploads::clear() {
    std::lock_guard lock(queue().mutex);
    queue().bitmaps.clear();
}

}  // namespace platform
