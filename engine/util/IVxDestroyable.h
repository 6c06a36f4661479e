#pragma once

namespace vx {

// Anything that releases its resources with destroy(); calling it twice is safe.
class IVxDestroyable {
public:
    virtual ~IVxDestroyable() = default;
    virtual void destroy() = 0;
};

}  // namespace vx
