#pragma once

namespace vx {

// A widget that can be given a new size (its width and height are the sprite's).
class IResizable {
public:
    virtual ~IResizable() = default;
    virtual void resize(double w, double h) = 0;
};

}  // namespace vx
