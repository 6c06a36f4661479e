#pragma once
#include "engine/util/IVxDestroyable.h"

namespace vx {

// An object that knows its own pool: put() hands it back.
class IVxPooled : public IVxDestroyable {
public:
    virtual void put() = 0;
};

}  // namespace vx
