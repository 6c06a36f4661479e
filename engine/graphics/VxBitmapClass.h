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

// The class of bitmap type B under its dotted name; instances are made with B's
// default arguments.
template <class B>
std::shared_ptr<const VxBitmapClass> makeBitmapClass(std::string name) {
    return std::make_shared<const VxBitmapClass>(
        VxBitmapClass{std::move(name), [] { return std::shared_ptr<platform::BitmapData>(std::make_shared<B>()); }});
}

}  // namespace vx
