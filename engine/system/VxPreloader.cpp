/*
 * Draws the preloader screen and animates it by progress. create() stacks all the parts in one
 * sprite at scale 2, sized from the stage. update() then stretches the bar, rewrites the label and
 * picks the logo's alphas from the stage the progress has reached. destroy() takes the sprite down
 * and releases the parts.
 */
#include "engine/system/VxPreloader.h"

#include <random>

#include "engine/assets/VxAssets.h"
#include "engine/core/VxG.h"
#include "engine/system/PreloaderGraphics.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IntMath.h"
#include "platform/text/TextField.h"

namespace vx {

namespace {

constexpr uint32_t kBackground = 0x00345E;
constexpr uint32_t kBarColor = 0x5F6AFF;

// A fresh uniform value in [0, 1) on each call, for the logo's flicker.
double flicker() {
    // Seeded once, on the first call; later calls continue the same sequence.
    static std::mt19937_64 engine{std::random_device{}()};
    return std::uniform_real_distribution<double>(0, 1)(engine);
}

std::shared_ptr<platform::Bitmap> solidBitmap(int width, int height, uint32_t color) {
    return std::make_shared<platform::Bitmap>(platform::BitmapData::create(width, height, false, color));
}

}  // namespace

std::shared_ptr<platform::Sprite> VxPreloader::makeLogo() const {
    auto logo = std::make_shared<platform::Sprite>();
    VxAssets::drawLogo(logo->graphics());
    // A 240 high area gives 240 * 0.125 * 0.04 = 1.2. The scale is set before the centring below,
    // which reads the scaled width and height.
    const double scale = _height * 0.125 * 0.04;
    logo->setScaleY(scale);
    logo->setScaleX(scale);
    logo->setX((_width - logo->width()) * 0.5);
    logo->setY((_height - logo->height()) * 0.5);
    return logo;
}

void VxPreloader::create() {
    _buffer = std::make_shared<platform::Sprite>();
    _buffer->setScaleX(2);
    _buffer->setScaleY(2);
    addChild(_buffer);
    const platform::Stage* theStage = stage();
    // The area is measured in the buffer's own units: a 640 by 480 stage gives 320 by 240. Without
    // a stage both sizes are 0.
    _width = platform::toInt32((theStage ? theStage->stageWidth() : 0) / _buffer->scaleX());
    _height = platform::toInt32((theStage ? theStage->stageHeight() : 0) / _buffer->scaleY());

    // Parts are added from back to front, so the order of the addChild() calls decides what covers
    // what.
    _buffer->addChild(solidBitmap(_width, _height, kBackground));

    auto glow = createBitmap(*GraphicLogoLight::bitmapClass(), [this](platform::Bitmap& light) {
        // Both sides take the height, which makes the light a square. Its width is set before the
        // centring reads it: in a 320 by 240 area, x becomes 40.
        light.setHeight(_height);
        light.setWidth(_height);
        light.setX((_width - light.width()) * 0.5);
    });
    glow->setSmoothing(true);
    _buffer->addChild(glow);

    // One pixel wide, so that the scale set in update() is the bar's width in pixels.
    _bmpBar = solidBitmap(1, 7, kBarColor);
    _bmpBar->setX(4);
    _bmpBar->setY(_height - 11);
    _buffer->addChild(_bmpBar);

    _text = std::make_shared<platform::TextField>();
    platform::TextFormat format;
    format.font = VxAssets::FONT_DEFAULT;
    format.size = 8;
    format.color = kBarColor;
    _text->setDefaultTextFormat(format);
    _text->setEmbedFonts(true);
    _text->setSelectable(false);
    _text->setMultiline(false);
    _text->setX(2);
    _text->setY(_bmpBar->y() - 11);
    _text->setWidth(200);
    _buffer->addChild(_text);

    _logo = makeLogo();
    _buffer->addChild(_logo);
    _logoGlow = makeLogo();
    _logoGlow->setBlendMode(platform::BlendMode::SCREEN);
    _buffer->addChild(_logoGlow);

    auto corners = createBitmap(*GraphicLogoCorners::bitmapClass(),
                                [this](platform::Bitmap& shade) { shade.setWidth(_width); });
    // The preloader's whole height as it stands: the doubled buffer with the text box.
    corners->setHeight(height());
    corners->setSmoothing(true);
    _buffer->addChild(corners);

    auto lines = platform::BitmapData::create(_width, _height, false, 0xFFFFFF);
    // Even rows turn black and odd rows stay white, which gives the line pattern for the overlay.
    for (int y = 0; y < _height; y += 2)
        for (int x = 0; x < _width; ++x) lines->setPixel(x, y, 0);
    auto scanlines = std::make_shared<platform::Bitmap>(lines);
    scanlines->setBlendMode(platform::BlendMode::OVERLAY);
    scanlines->setAlpha(0.25);
    _buffer->addChild(scanlines);

    VxBasePreloader::create();
}

void VxPreloader::destroy() {
    // Every part is a child of the buffer, so this one removal clears the screen.
    if (_buffer) removeChild(_buffer.get());
    _buffer = nullptr;
    _bmpBar = nullptr;
    _text = nullptr;
    _logo = nullptr;
    _logoGlow = nullptr;
    VxBasePreloader::destroy();
}

void VxPreloader::update(double percent) {
    // Before create() and after destroy() there is no buffer, and the parts used below are null as
    // well.
    if (!_buffer) return;
    // The 8 leaves a margin of 4 on each side: at a width of 320 and half progress the bar is 156
    // long.
    _bmpBar->setScaleX((_width - 8) * percent);
    _text->setText(VxG::VERSION.toString() + " " + std::to_string(platform::toInt32(percent * 100)) + "%");

    // Between 0.7 and 0.8 no branch applies, so the alphas set last stay in place.
    if (percent < 0.1) {
        _logoGlow->setAlpha(0);
        _logo->setAlpha(0);
    } else if (percent < 0.15) {
        _logoGlow->setAlpha(flicker());
        _logo->setAlpha(0);
    } else if (percent < 0.2) {
        _logoGlow->setAlpha(0);
        _logo->setAlpha(0);
    } else if (percent < 0.25) {
        _logoGlow->setAlpha(0);
        _logo->setAlpha(flicker());
    } else if (percent < 0.7) {
        _logoGlow->setAlpha((percent - 0.45) / 0.45);
        _logo->setAlpha(1);
    } else if (percent > 0.8 && percent < 0.9) {
        // The glow fades out over this tenth: at 0.85 its alpha is 0.5.
        _logoGlow->setAlpha(1 - (percent - 0.8) / 0.1);
        _logo->setAlpha(0);
    } else if (percent > 0.9) {
        // Fades the whole screen through its parent sprite: 0.95 gives 0.5, and 1 gives 0.
        _buffer->setAlpha(1 - (percent - 0.9) / 0.1);
    }
}

}  // namespace vx
