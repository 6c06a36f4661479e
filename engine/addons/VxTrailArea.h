#pragma once
#include <memory>
#include <optional>

#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"

namespace vx {

// A sprite whose picture is one area bitmap into which the sprites of `group` are redrawn
// every `delay` draws, after the area has been faded by the colour transform, so moving
// sprites leave fading smears. The sprites are only read, never updated. The area is
// owned by the sprite and freed with it.
// Made with VxSprite::create<VxTrailArea>(x, y, width, height, alphaMultiplier, delay,
// simpleRender, antialiasing, blendMode); a width or height of 0 means the game's.
class VxTrailArea : public VxSprite {
public:
    VxTrailArea(double x = 0, double y = 0, int width = 0, int height = 0, double alphaMultiplier = 0.8, int delay = 2,
                bool simpleRender = false, bool antialiasing = false,
                std::optional<platform::BlendMode> blendMode = std::nullopt);
    std::string className() const override { return "VxTrailArea"; }

    int delay;
    bool simpleRender;
    std::optional<platform::BlendMode> blendMode;
    std::shared_ptr<VxTypedGroup<VxSprite>> group;
    double redMultiplier = 1;
    double greenMultiplier = 1;
    double blueMultiplier = 1;
    double alphaMultiplier;
    double redOffset = 0;
    double greenOffset = 0;
    double blueOffset = 0;
    double alphaOffset = 0;

    VxSprite::Ptr add(const VxSprite::Ptr& sprite);
    // Clears the area to transparent black.
    void resetTrail();

    // Sizes of 0 or less mean the game's; a changed size gives a new, empty area.
    void setSize(double width, double height) override;
    double set_width(double value) override;
    double set_height(double value) override;
    double get_width() const override { return _width; }
    double get_height() const override { return _height; }

    void draw() override;
    void destroy() override;

    const BitmapPtr& areaPixels() const { return _areaPixels; }

protected:
    void postConstruct() override;

private:
    void redraw();
    void paint(VxSprite& member);
    void newArea(double width, double height);

    int _counter = 0;
    double _width = 1;
    double _height = 1;
    int _initialWidth, _initialHeight;
    BitmapPtr _areaPixels;
};

}  // namespace vx
