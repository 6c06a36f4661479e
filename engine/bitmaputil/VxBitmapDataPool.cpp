/*
 * Keeps returned bitmaps in a list with the newest at the front. get searches from the front and
 * unlinks the first match, which need not be the closest in size, while put adds at the front and
 * evicts from the back.
 */
#include "engine/bitmaputil/VxBitmapDataPool.h"

#include "platform/bitmap/BitmapData.h"

namespace vx {

int VxBitmapDataPool::maxLength_ = 8;

std::list<VxBitmapDataPool::BitmapPtr>& VxBitmapDataPool::pool() {
    static std::list<BitmapPtr> bitmaps;
    return bitmaps;
}

void VxBitmapDataPool::evictOldest() {
    auto& bitmaps = pool();
    if (bitmaps.empty()) return;
    if (bitmaps.back()) bitmaps.back()->dispose();
    bitmaps.pop_back();
}

VxBitmapDataPool::BitmapPtr VxBitmapDataPool::get(int width, int height, bool transparent,
                                                  std::optional<uint32_t> fillColor, bool exactSize) {
    auto& bitmaps = pool();
    for (auto it = bitmaps.begin(); it != bitmaps.end(); ++it) {
        const auto& bmd = *it;
        if (bmd->transparent() != transparent || bmd->width() < width || bmd->height() < height) continue;
        if (exactSize && (bmd->width() != width || bmd->height() != height)) continue;
        // The pointer is copied before the erase, since bmd refers to the list element that the
        // erase destroys.
        BitmapPtr taken = bmd;
        bitmaps.erase(it);
        if (fillColor) taken->fillRect(platform::Rectangle{0, 0, double(width), double(height)}, *fillColor);
        return taken;
    }
    return platform::BitmapData::create(width, height, transparent, fillColor.value_or(0xFFFFFFFF));
}

void VxBitmapDataPool::put(const BitmapPtr& bitmap) {
    if (!bitmap) return;
    if (int(pool().size()) >= maxLength_) evictOldest();
    pool().push_front(bitmap);
}

void VxBitmapDataPool::clear() {
    while (!pool().empty()) evictOldest();
}

int VxBitmapDataPool::set_maxLength(int value) {
    // The empty check ends the loop for a negative limit, which a size of 0 still exceeds.
    if (value != maxLength_)
        while (int(pool().size()) > value && !pool().empty()) evictOldest();
    return maxLength_ = value;
}

void VxBitmapDataPool::resetStatics() {
    clear();
    maxLength_ = 8;
}

}  // namespace vx
