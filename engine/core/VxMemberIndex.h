#pragma once
#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace vx {

// What a group knows of its slots without scanning them: how many times each object
// sits in the list, and a slot before which none is empty.
class VxMemberIndex {
public:
    bool contains(const void* object) const { return counts_.count(object) != 0; }

    void added(const void* object) {
        if (object) ++counts_[object];
    }
    void removed(const void* object) {
        auto it = counts_.find(object);
        if (it != counts_.end() && --it->second == 0) counts_.erase(it);
    }
    void clear() {
        counts_.clear();
        firstNull_ = 0;
    }

    // No slot before this one is empty.
    int32_t firstNullBound() const { return firstNull_; }
    // A slot at `index` may have become empty (or slots moved).
    void mayBeNullAt(int32_t index) { firstNull_ = std::min(firstNull_, std::max(index, 0)); }
    // Slots before `index` were all seen full.
    void fullBefore(int32_t index) { firstNull_ = std::max(firstNull_, index); }

private:
    std::unordered_map<const void*, int32_t> counts_;
    int32_t firstNull_ = 0;
};

}  // namespace vx
