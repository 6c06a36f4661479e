#pragma once
#include <memory>
#include <string>

#include "engine/util/IVxDestroyable.h"
#include "engine/util/VxPool.h"
#include "platform/runtime/Dynamic.h"

namespace vx {

// One entry of a debug text.
class LabelValuePair : public IVxDestroyable, public std::enable_shared_from_this<LabelValuePair> {
public:
    static VxPool<LabelValuePair>& _pool();

    // A pair from the pool holding these values.
    static std::shared_ptr<LabelValuePair> weak(std::string label, platform::Dynamic value);

    LabelValuePair& create(std::string newLabel, platform::Dynamic newValue);
    void put();
    void destroy() override;

    std::string label;
    platform::Dynamic value;
};

}  // namespace vx
