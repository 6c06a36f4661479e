#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/util/IVxDestroyable.h"
#include "engine/util/IVxPooled.h"

namespace platform {
class BitmapData;
class DisplayObject;
class DisplayObjectContainer;
}  // namespace platform

namespace vx {

// Null-safe release helpers. Each returns null so a field is released and cleared at once:
// `graphic = VxDestroyUtil::destroy(graphic);`
struct VxDestroyUtil {
    template <typename T>
    static std::nullptr_t destroy(const std::shared_ptr<T>& obj) {
        if (obj) obj->destroy();
        return nullptr;
    }

    // Destroys every element, front to back (the length is re-read each time), then empties
    // the same vector.
    template <typename T>
    static void destroyArray(std::vector<std::shared_ptr<T>>& array) {
        for (std::size_t i = 0; i < array.size(); ++i)
            if (auto obj = array[i]) obj->destroy();
        array.clear();
    }
    template <typename T>
    static std::nullptr_t destroyArray(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& array) {
        if (array) destroyArray(*array);
        return nullptr;
    }

    template <typename T>
    static std::nullptr_t put(const std::shared_ptr<T>& obj) {
        if (obj) obj->put();
        return nullptr;
    }

    template <typename T>
    static void putArray(std::vector<std::shared_ptr<T>>& array) {
        for (std::size_t i = 0; i < array.size(); ++i)
            if (auto obj = array[i]) obj->put();
        array.clear();
    }
    template <typename T>
    static std::nullptr_t putArray(const std::shared_ptr<std::vector<std::shared_ptr<T>>>& array) {
        if (array) putArray(*array);
        return nullptr;
    }

    static std::nullptr_t dispose(const std::shared_ptr<platform::BitmapData>& bitmap);

    // Keeps a bitmap of exactly this size; otherwise disposes it and returns null.
    static std::shared_ptr<platform::BitmapData> disposeIfNotEqual(const std::shared_ptr<platform::BitmapData>& bitmap,
                                                                   double width, double height);

    static void removeChild(platform::DisplayObjectContainer* parent, platform::DisplayObject* child);
};

}  // namespace vx
