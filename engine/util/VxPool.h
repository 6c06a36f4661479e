#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

// A stack of spare objects of one class. Grows without limit and frees nothing by itself.
// Slots from `length()` on are stale references left by earlier takes.
template <typename T>
class VxPool {
public:
    using Ptr = std::shared_ptr<T>;
    using Factory = std::function<Ptr()>;

    explicit VxPool(Factory make = [] { return std::make_shared<T>(); }) : make_(std::move(make)) {}

    // The spare object put last, or a new one (not recorded) when the pool is empty.
    Ptr get() {
        if (count_ == 0) return make_();
        return pool_[--count_];
    }

    // Returns an object unless it is already spare; null is ignored.
    void put(const Ptr& obj) {
        if (!obj) return;
        auto it = std::find(pool_.begin(), pool_.end(), obj);
        if (it != pool_.end() && static_cast<std::size_t>(it - pool_.begin()) < count_) return;
        putUnsafe(obj);
    }

    // Returns an object without looking for it first; null is ignored.
    void putUnsafe(const Ptr& obj) {
        if (!obj) return;
        obj->destroy();
        store(obj);
    }

    // Returns an object that finds its own shared pointer (weak_from_this) and keeps
    // `_inPool` and `_weak` flags, unless it is already spare or no longer shared.
    template <class Item>
    void putSelf(Item& item) {
        if (item._inPool) return;
        Ptr self = item.weak_from_this().lock();
        if (!self) return;
        item._inPool = true;
        item._weak = false;
        putUnsafe(self);
    }

    void preAllocate(int numObjects) {
        for (int i = 0; i < numObjects; ++i) store(make_());
    }

    // Empties the pool and returns its old slots, stale ones included.
    std::vector<Ptr> clear() {
        std::vector<Ptr> old;
        old.swap(pool_);
        count_ = 0;
        return old;
    }

    int length() const { return static_cast<int>(count_); }

private:
    void store(const Ptr& obj) {
        if (count_ == pool_.size()) pool_.push_back(obj);
        else pool_[count_] = obj;
        ++count_;
    }

    Factory make_;
    std::vector<Ptr> pool_;
    std::size_t count_ = 0;
};

}  // namespace vx
