#pragma once
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// An array whose copies share one buffer until one of them is written (copy on write),
// so a recorded drawing command can hold a batch's values without copying them while the
// batch goes on with a buffer of its own. clear() keeps the storage of a buffer that
// copies still hold and reuses it once they let go: an array emptied and refilled every
// frame, each frame's values held by the frame's commands, settles on two buffers and
// allocates nothing.
template <class T>
class SharedArray {
public:
    SharedArray() = default;
    SharedArray(std::vector<T> values) : data_(std::make_shared<std::vector<T>>(std::move(values))) {}
    SharedArray(std::initializer_list<T> values) : SharedArray(std::vector<T>(values)) {}
    // Copies share the values, never the spare storage.
    SharedArray(const SharedArray& other) : data_(other.data_) {}
    SharedArray& operator=(const SharedArray& other) {
        data_ = other.data_;
        return *this;
    }
    SharedArray(SharedArray&&) noexcept = default;
    SharedArray& operator=(SharedArray&&) noexcept = default;

    size_t size() const { return data_ ? data_->size() : 0; }
    bool empty() const { return size() == 0; }
    const T* data() const { return data_ ? data_->data() : nullptr; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + size(); }
    const T& operator[](size_t i) const { return (*data_)[i]; }

    // The values for writing, copied first when a copy of the array shares them.
    std::vector<T>& edit() { return data_ && data_.use_count() == 1 ? *data_ : detach(); }
    // Appends N values.
    template <size_t N>
    void append(const T (&values)[N]) {
        std::vector<T>& v = edit();
        for (const T& value : values) v.push_back(value);
    }
    // Empties the array, keeping its storage for the values to come: the storage it has
    // when no copy shares it, else the one it had before when copies have let go of that.
    void clear() {
        if (!data_) return;
        if (data_.use_count() == 1) {
            data_->clear();
            return;
        }
        std::swap(data_, spare_);
        if (data_ && data_.use_count() == 1)
            data_->clear();
        else
            data_.reset();
    }

private:
    // A buffer of its own for the array, holding the values it has.
    std::vector<T>& detach() {
        data_ = data_ ? std::make_shared<std::vector<T>>(*data_) : std::make_shared<std::vector<T>>();
        return *data_;
    }

    std::shared_ptr<std::vector<T>> data_;
    std::shared_ptr<std::vector<T>> spare_;  // storage that copies held when it was cleared
};

}  // namespace platform
