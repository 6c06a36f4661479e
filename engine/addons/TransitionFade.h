#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/addons/TransitionEffect.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxTween;

// Covers or uncovers with one sprite in the transition's colour, moved by one tween:
// its alpha without direction, a band with a soft edge for a straight direction, a
// large soft-edged cover for a diagonal one.
class TransitionFade : public TransitionEffect {
public:
    explicit TransitionFade(TransitionData::Ptr data);
    std::string className() const override { return "TransitionFade"; }

    std::shared_ptr<VxSprite> back;
    std::string tweenStr;
    std::string tweenStr2;
    double tweenValStart = 0;
    double tweenValStart2 = 0;
    double tweenValEnd = 0;
    double tweenValEnd2 = 0;

    void start(int32_t status) override;
    // Safe twice; a running sweep still ends and finishes the effect, without its callback.
    void destroy() override;

    std::shared_ptr<VxSprite> makeSprite(double offsetX, double offsetY, const VxRect& region);
    // The diagonal cover: 3 x the game size in the colour, its bottom-right 2/3 fading out.
    std::shared_ptr<platform::BitmapData> getGradient() const;
    // IN covers; every other status uncovers.
    void setTweenValues(int32_t status, double dirX, double dirY);
    // The sweep's completion: the effect finishes at the next timer update.
    void finishTween(VxTween& tween);

private:
    void applyValue(const std::string& field, double value);
};

}  // namespace vx
