#pragma once
#include <memory>
#include <string>

#include "engine/system/VxBasePreloader.h"

namespace platform {
class Bitmap;
class Sprite;
class TextField;
}  // namespace platform

namespace vx {

// The engine's preloader screen: a dark blue field with a glow, the logo, a progress
// bar with the version and percentage, corner shading and scanlines, drawn at twice
// its size. Toward the end the logo fades in and out and the whole screen fades away.
class VxPreloader : public VxBasePreloader {
public:
    static std::shared_ptr<VxPreloader> make(double minDisplayTime = 0) {
        return VxBasePreloader::make<VxPreloader>(minDisplayTime);
    }

    VxPreloader(Key key, double minDisplayTime) : VxBasePreloader(key, minDisplayTime) {}
    std::string className() const override { return "VxPreloader"; }

    // The whole screen, at scale 2.
    std::shared_ptr<platform::Sprite> _buffer;
    std::shared_ptr<platform::Bitmap> _bmpBar;
    // Version and percentage.
    std::shared_ptr<platform::TextField> _text;
    std::shared_ptr<platform::Sprite> _logo;
    // A copy of the logo in screen blend mode.
    std::shared_ptr<platform::Sprite> _logoGlow;

    void create() override;
    void destroy() override;
    void update(double percent) override;

private:
    // A sprite with the logo drawn in, scaled to the area and centred in it.
    std::shared_ptr<platform::Sprite> makeLogo() const;
};

}  // namespace vx
