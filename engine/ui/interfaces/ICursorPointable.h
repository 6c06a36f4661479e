#pragma once

namespace vx {

// Marks what the UI cursor may point at.
class ICursorPointable {
public:
    virtual ~ICursorPointable() = default;
};

}  // namespace vx
