#pragma once

namespace vx {

// Maps the window size to the game size (placeholder: the call the loop makes; the
// scale modes fill it in).
class BaseScaleMode {
public:
    virtual ~BaseScaleMode() = default;
    virtual void onMeasure(int width, int height) { (void)width, (void)height; }
};

}  // namespace vx
