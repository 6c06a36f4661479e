#pragma once
#include <memory>

namespace vx {

class VxUIText;

// A widget with a text label.
class ILabeled {
public:
    virtual ~ILabeled() = default;
    virtual std::shared_ptr<VxUIText> getLabel() const = 0;
    virtual std::shared_ptr<VxUIText> setLabel(const std::shared_ptr<VxUIText>& label) = 0;
};

}  // namespace vx
