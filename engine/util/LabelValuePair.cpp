/*
 * Recycles label/value pairs through one pool shared by the program: weak() takes a pair and fills
 * it, put() hands it back, and the pool calls destroy() on it before storing it.
 */
#include "engine/util/LabelValuePair.h"

namespace vx {

VxPool<LabelValuePair>& LabelValuePair::_pool() {
    static VxPool<LabelValuePair> instance;
    return instance;
}

std::shared_ptr<LabelValuePair> LabelValuePair::weak(std::string label, platform::Dynamic value) {
    auto pair = _pool().get();
    pair->create(std::move(label), std::move(value));
    return pair;
}

LabelValuePair& LabelValuePair::create(std::string newLabel, platform::Dynamic newValue) {
    label = std::move(newLabel);
    value = std::move(newValue);
    return *this;
}

void LabelValuePair::put() {
    // A pair not owned by a shared_ptr has nothing to lock and is left alone.
    if (auto self = weak_from_this().lock()) _pool().put(self);
}

void LabelValuePair::destroy() {
    label.clear();
    value = nullptr;
}

}  // namespace vx
