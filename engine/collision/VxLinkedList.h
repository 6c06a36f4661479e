#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxObject;

// A cell of the quad tree's object lists, recycled through a cache of its own.
// An empty list is one cell without an object.
class VxLinkedList : public IVxDestroyable, public std::enable_shared_from_this<VxLinkedList> {
public:
    using Ptr = std::shared_ptr<VxLinkedList>;

    // Number of cached cells.
    static int32_t _NUM_CACHED_VX_LIST;

    std::shared_ptr<VxObject> object;
    Ptr next;
    // True while in use, false while cached.
    bool exists = true;

    // The most recently cached cell, or a new one.
    static Ptr recycle();
    // Empties the cache.
    static void clearCache();

    // Caches this cell and the rest of its chain (the last cell first); a cached cell is left alone.
    void destroy() override;

private:
    // Top of the stack at the back.
    static std::vector<Ptr> _cache;
};

}  // namespace vx
