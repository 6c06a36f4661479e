#pragma once
#include <functional>
#include <memory>
#include <string>

namespace platform {
class BitmapData;
}

namespace vx {

// An embedded bitmap type: its dotted name and a way to make one instance of it.
struct VxBitmapClass {
    std::string name;
    std::function<std::shared_ptr<platform::BitmapData>()> make;
};

}  // namespace vx
