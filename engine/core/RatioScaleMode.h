#pragma once
#include "engine/core/BaseScaleMode.h"

namespace vx {

// Keeps the game's aspect ratio: fits inside the window with bars (default) or fills
// it and crops.
class RatioScaleMode : public BaseScaleMode {
public:
    explicit RatioScaleMode(bool fillScreen = false) : fillScreen(fillScreen) {}
    std::string className() const override { return "RatioScaleMode"; }

    bool fillScreen;

    void updateGameSize(int width, int height) override;
};

}  // namespace vx
