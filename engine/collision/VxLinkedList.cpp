/*
 * Keeps released list cells on a stack for reuse. destroy() empties a whole chain onto it,
 * recycle() takes the top cell and marks it in use again, and the registered reset step drops them
 * all. The exists flag keeps a cell from being cached twice.
 */
#include "engine/collision/VxLinkedList.h"

#include "engine/camera/VxObject.h"
#include "engine/core/VxResetSteps.h"

namespace vx {

int32_t VxLinkedList::_NUM_CACHED_VX_LIST = 0;
std::vector<VxLinkedList::Ptr> VxLinkedList::_cache;

namespace {
const bool resetStep = VxResetSteps::add(VxResetStep::LinkedListCache, [] { VxLinkedList::clearCache(); });
}  // namespace

VxLinkedList::Ptr VxLinkedList::recycle() {
    if (_cache.empty()) return std::make_shared<VxLinkedList>();
    Ptr cell = std::move(_cache.back());
    _cache.pop_back();
    _NUM_CACHED_VX_LIST = static_cast<int32_t>(_cache.size());
    cell->exists = true;
    cell->next = nullptr;
    return cell;
}

void VxLinkedList::clearCache() {
    for (auto& cell : _cache) {
        cell->object = nullptr;
        cell->next = nullptr;
    }
    _cache.clear();
    _NUM_CACHED_VX_LIST = 0;
}

void VxLinkedList::destroy() {
    if (!exists) return;
    Ptr cell = weak_from_this().lock();
    if (!cell) {  // not held by a shared_ptr: cannot be cached
        object = nullptr;
        exists = false;
        if (Ptr rest = std::move(next)) rest->destroy();
        return;
    }
    // Walked without recursion: lists can be long. The head ends on top of the stack.
    std::size_t n = 0;
    // Counting first lets the stack grow once and be filled downwards: with 2 cached cells, a
    // chain A, B, C lands in slots 4, 3, 2, so A is recycled next.
    for (VxLinkedList* cell = this; cell && cell->exists; cell = cell->next.get()) ++n;
    std::size_t top = _cache.size() + n;
    _cache.resize(top);
    while (cell && cell->exists) {
        // Taken out first, because the cell itself is moved away below.
        Ptr following = std::move(cell->next);
        cell->object = nullptr;
        cell->exists = false;
        _cache[--top] = std::move(cell);
        cell = std::move(following);
    }
    _NUM_CACHED_VX_LIST = static_cast<int32_t>(_cache.size());
}

}  // namespace vx
