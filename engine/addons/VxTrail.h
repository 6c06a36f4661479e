#pragma once
#include <optional>
#include <vector>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/spritegroup/VxTypedSpriteGroup.h"

namespace vx {

// A fading trail of ghost copies behind a target sprite. Every `delay` updates the
// target's position (and angle, scale, frame and flips when enabled) is recorded, newest
// first, and ghost i moves to the i-th newest record. Ghosts show the recorded frame only;
// the target's own animation is never touched.
// Made with VxSprite::create<VxTrail>(target, graphic, length, delay, alpha, diff).
class VxTrail : public VxTypedSpriteGroup<VxSprite> {
public:
    VxTrail(VxSprite::Ptr target, std::optional<VxGraphicAsset> graphic = std::nullopt, int length = 10,
            int delay = 3, double alpha = 0.4, double diff = 0.05);
    std::string className() const override { return "VxTrail"; }

    VxSprite::Ptr target;
    int delay;
    // Ghosts take the recorded x (y) only while set.
    bool xEnabled = true;
    bool yEnabled = true;
    bool rotationsEnabled = true;
    bool scalesEnabled = true;
    // Frames and flips; only without a replacement graphic.
    bool framesEnabled = true;

    void update(double elapsed) override;
    void destroy() override;
    // Clears the history and hides every ghost.
    void resetTrail();
    void changeGraphic(const std::optional<VxGraphicAsset>& graphic);
    void changeValuesEnabled(bool angle, bool x = true, bool y = true, bool scale = true);
    // Adds ghosts; nothing for 0 or less.
    void increaseLength(int amount);

    int trailLength() const { return _trailLength; }
    int counter() const { return _counter; }
    std::size_t recordedPositions() const { return _recentPositions.size(); }

protected:
    void postConstruct() override;

private:
    template <class T>
    void cacheValue(std::vector<T>& list, T value);
    void cachePoint(std::vector<VxPoint::Ptr>& list, double x, double y);
    void record();
    void place(VxSprite& ghost, std::size_t i);
    bool recordsFrames() const { return framesEnabled && !_graphic; }

    int _counter = 0;
    int _trailLength = 0;
    int _initialLength;
    std::optional<VxGraphicAsset> _graphic;
    double _transp;
    double _difference;
    std::vector<VxPoint::Ptr> _recentPositions;
    std::vector<double> _recentAngles;
    std::vector<VxPoint::Ptr> _recentScales;
    std::vector<int> _recentFrames;
    // Flips as shown: the target's own flip against its animation's.
    std::vector<bool> _recentFlipX;
    std::vector<bool> _recentFlipY;
    VxPoint::Ptr _spriteOrigin;
};

}  // namespace vx
