#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vx {

// Walks a group's member list as it was long when made, skipping empty slots and
// members the filter refuses.
template <class T>
class VxTypedGroupIterator {
public:
    using List = std::vector<std::shared_ptr<T>>;
    using Filter = std::function<bool(const std::shared_ptr<T>&)>;

    explicit VxTypedGroupIterator(std::shared_ptr<List> groupMembers, Filter filter = {})
        : _groupMembers(std::move(groupMembers)),
          _filter(std::move(filter)),
          _length(_groupMembers ? static_cast<int32_t>(_groupMembers->size()) : 0) {}

    bool hasNext() {
        while (_cursor < _length) {
            // The list may have shrunk since the iterator was made.
            if (_cursor >= static_cast<int32_t>(_groupMembers->size())) return false;
            const auto& entry = (*_groupMembers)[_cursor];
            if (entry && (!_filter || _filter(entry))) break;
            ++_cursor;
        }
        return _cursor < _length;
    }

    std::shared_ptr<T> next() { return hasNext() ? (*_groupMembers)[_cursor++] : nullptr; }

private:
    std::shared_ptr<List> _groupMembers;
    Filter _filter;
    int32_t _cursor = 0;
    int32_t _length;
};

}  // namespace vx
