#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <optional>

namespace platform {
class BitmapData;
}

namespace vx {

// Spare bitmaps handed back with put and taken again with get, newest first. Holds at
// most max(maxLength, 1) of them and disposes the least recently returned one first.
// A bitmap handed out belongs to the caller until it is put back.
class VxBitmapDataPool {
public:
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;

    VxBitmapDataPool() = delete;

    // The newest pooled bitmap with that transparency and at least (exactly, with
    // exactSize) that size; its top-left width x height filled with fillColor when one
    // is given. A new bitmap of that size (filled with fillColor, else opaque white)
    // when none fits.
    static BitmapPtr get(int width, int height, bool transparent = true,
                         std::optional<uint32_t> fillColor = std::nullopt, bool exactSize = false);
    static void put(const BitmapPtr& bitmap);
    // Disposes every pooled bitmap.
    static void clear();

    static int get_maxLength() { return maxLength_; }
    // Disposes the oldest bitmaps above the new limit.
    static int set_maxLength(int value);
    static int get_length() { return int(pool().size()); }

    // Empties the pool and restores the limit of 8 (for tests).
    static void resetStatics();

private:
    static std::list<BitmapPtr>& pool();
    static void evictOldest();
    static int maxLength_;
};

}  // namespace vx
