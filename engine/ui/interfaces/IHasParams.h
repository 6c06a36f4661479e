#pragma once
#include "platform/runtime/Dynamic.h"

namespace vx {

// A widget whose params travel with every event it sends.
class IHasParams {
public:
    virtual ~IHasParams() = default;
    platform::Dynamic params;
    virtual const platform::Dynamic& set_params(const platform::Dynamic& p) { return params = p; }
};

}  // namespace vx
