#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/addons/TransitionData.h"
#include "engine/sprite/VxSprite.h"

namespace vx {

// One tile of a tile transition: waits its delay after start, then plays its shape
// growing ("in") or shrinking ("out") and settles full or empty. Made with VxSprite::create.
class VxTransitionSprite : public VxSprite {
public:
    // No graphic: the built-in diamond at 32 x 32, whatever size was given.
    VxTransitionSprite(double x, double y, double delay, std::optional<VxGraphicAsset> graphic = std::nullopt,
                       int32_t tileWidth = 32, int32_t tileHeight = 32, int32_t frameRate = 40);
    std::string className() const override { return "VxTransitionSprite"; }

    int32_t status = TransitionStatus::IN;

    // Whether the image holds an empty tile, at least one step and a full tile.
    bool hasSteps() const { return numFrames >= 3; }

    void start(int32_t status);
    // Shows the status's animation at once.
    void setStatus(int32_t status);
    void startStatus(int32_t status) { setStatus(status); }
    void onTime();
    void onFinishAnim(const std::string& name);
    void update(double elapsed) override;

protected:
    void postConstruct() override;

private:
    std::optional<VxGraphicAsset> _graphic;
    int32_t _tileWidth;
    int32_t _tileHeight;
    int32_t _frameRate;
    double _delay;
    double _count = 0;
    bool _starting = true;
    bool _finished = false;
    int32_t _newStatus = TransitionStatus::NONE;
};

}  // namespace vx
