#pragma once
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

// A stack of spare objects of one class. Grows without limit and frees nothing by itself.
// Slots from `get_length()` on are stale references left by earlier takes.
template <typename T>
class VxPool {
public:
    using Ptr = std::shared_ptr<T>;
    using Factory = std::function<Ptr()>;

    explicit VxPool(Factory make = [] { return std::make_shared<T>(); }) : _class(std::move(make)) {}

    // The spare object put last, or a new one (not recorded) when the pool is empty.
    Ptr get() {
        if (_count == 0) return _class();
        return _pool[--_count];
    }

    // Returns an object unless it is already spare; null is ignored.
    void put(const Ptr& obj) {
        if (!obj) return;
        auto it = std::find(_pool.begin(), _pool.end(), obj);
        if (it != _pool.end() && static_cast<std::size_t>(it - _pool.begin()) < _count) return;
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
        for (int i = 0; i < numObjects; ++i) store(_class());
    }

    // Empties the pool and returns its old slots, stale ones included.
    std::vector<Ptr> clear() {
        std::vector<Ptr> old;
        old.swap(_pool);
        _count = 0;
        return old;
    }

    int get_length() const { return static_cast<int>(_count); }

private:
    void store(const Ptr& obj) {
        if (_count == _pool.size()) _pool.push_back(obj);
        else _pool[_count] = obj;
        ++_count;
    }

    Factory _class;  // makes a new element when the pool is empty
    std::vector<Ptr> _pool;
    std::size_t _count = 0;
};

}  // namespace vx
