#pragma once
#include <functional>
#include <memory>

namespace vx {

class VxObject;

// Decides whether a pair found by an overlap pass counts (separation is one).
using VxProcessCallback = std::function<bool(const std::shared_ptr<VxObject>&, const std::shared_ptr<VxObject>&)>;
// Told about each pair that counts.
using VxNotifyCallback = std::function<void(const std::shared_ptr<VxObject>&, const std::shared_ptr<VxObject>&)>;

}  // namespace vx
