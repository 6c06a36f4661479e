#pragma once
#include <memory>

namespace vx {

class VxUI;

// A screen or sub-screen with a root layout (null before its create).
class IHasRootUI {
public:
    virtual ~IHasRootUI() = default;
    virtual const std::shared_ptr<VxUI>& ui() const = 0;
};

}  // namespace vx
