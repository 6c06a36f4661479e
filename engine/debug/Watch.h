#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/debug/Window.h"

namespace vx::debug {

// The panel reserved for watched values: a plain debugger window under its own name.
class Watch : public Window {
public:
    using Window::Window;
    std::string className() const override { return "Watch"; }
};

// The panel reserved for tracked objects.
class Tracker : public Watch {
public:
    using Watch::Watch;
    std::string className() const override { return "Tracker"; }
};

// Which fields of a class a tracker shows, by class name.
struct TrackerProfile {
    std::string objectClass;
    std::optional<std::vector<std::string>> variables;
    std::optional<std::vector<std::string>> extensions;

    // "(variables: [...] | extensions: [...])", "null" for an absent list.
    std::string toString() const;
};

}  // namespace vx::debug
