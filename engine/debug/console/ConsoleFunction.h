#pragma once
#include <functional>
#include <utility>

#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Object.h"

namespace vx::debug {

// A function the console can call, held in a Dynamic as an object (registered
// functions, or methods exposed as read-only properties).
class ConsoleFunction : public platform::Object {
public:
    using Body = std::function<platform::Dynamic(const platform::DynArray&)>;
    explicit ConsoleFunction(Body body) : body_(std::move(body)) {}
    std::string className() const override { return "Function"; }
    platform::Dynamic call(const platform::DynArray& args) const { return body_(args); }

private:
    Body body_;
};

}  // namespace vx::debug
