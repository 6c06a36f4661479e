#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite/VxSprite.h"
#include "engine/ui/bars/VxBarFillDirection.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace vx {

class VxImageFrame;

// A sprite showing a value inside a range as a bar: the empty image covers the whole
// bar, the part of the filled image that the value reaches is drawn over it. The value
// can be read every frame from a named property of a parent object, and the bar can
// follow the parent's position. Made with VxSprite::create<VxBar>(...).
class VxBar : public VxSprite {
public:
    using Callback = std::function<void()>;
    using Colors = std::vector<uint32_t>;

    VxBar(double x = 0, double y = 0, std::optional<VxBarFillDirection> direction = std::nullopt, int width = 100,
          int height = 10, std::shared_ptr<platform::Object> parentRef = nullptr, std::string variable = "",
          double min = 0, double max = 100, bool showBorder = false);
    std::string className() const override { return "VxBar"; }

    bool fixedPosition = true;
    double pxPerPercent = 0;
    VxPoint::Ptr positionOffset;
    bool killOnEmpty = false;
    double value = 0;
    double min = 0, max = 0;
    double range = 0;
    double pct = 0;
    int numDivisions = 100;
    Callback emptyCallback, filledCallback;
    // The parent is not owned: a screen holding its own bar would otherwise keep itself alive.
    std::weak_ptr<platform::Object> parent;
    std::string parentVariable;
    int barWidth = 0, barHeight = 0;
    std::shared_ptr<VxImageFrame> frontFrames;
    VxBarFillDirection fillDirection = VxBarFillDirection::LEFT_TO_RIGHT;

    // Throws "VxBar: max cannot be less than or equal to min" when min >= max.
    void setRange(double min, double max);
    // Clamps into the range, fires the end callbacks and redraws; returns v unchanged.
    double set_value(double v);
    double get_percent() const;
    double set_percent(double p);
    int set_numDivisions(int n);
    VxBarFillDirection set_fillDirection(VxBarFillDirection direction);
    void setCallbacks(Callback onEmpty, Callback onFilled, bool killOnEmpty = false);
    void setParent(std::shared_ptr<platform::Object> parentRef, const std::string& variable, bool track = false,
                   int offsetX = 0, int offsetY = 0);
    void trackParent(int offsetX, int offsetY);
    void stopTrackingParent(int posX, int posY);
    void updateValueFromParent();
    void updateBar();
    void updateEmptyBar();
    void updateFilledBar();

    // Bar images (VxBarGraphics.cpp); each returns the bar.
    VxBar& createFilledBar(uint32_t empty, uint32_t fill, bool showBorder = false, uint32_t border = 0xFFFFFFFF);
    VxBar& createColoredEmptyBar(uint32_t empty, bool showBorder = false, uint32_t border = 0xFFFFFFFF);
    VxBar& createColoredFilledBar(uint32_t fill, bool showBorder = false, uint32_t border = 0xFFFFFFFF);
    VxBar& createGradientBar(const Colors& empty, const Colors& fill, int chunkSize = 1, int rotation = 180,
                             bool showBorder = false, uint32_t border = 0xFFFFFFFF);
    VxBar& createGradientEmptyBar(const Colors& empty, int chunkSize = 1, int rotation = 180, bool showBorder = false,
                                  uint32_t border = 0xFFFFFFFF);
    VxBar& createGradientFilledBar(const Colors& fill, int chunkSize = 1, int rotation = 180, bool showBorder = false,
                                   uint32_t border = 0xFFFFFFFF);
    VxBar& createImageBar(const std::optional<VxGraphicAsset>& empty = std::nullopt,
                          const std::optional<VxGraphicAsset>& fill = std::nullopt,
                          uint32_t emptyBackground = 0xFF000000, uint32_t fillBackground = 0xFF00FF00);
    VxBar& createImageEmptyBar(const std::optional<VxGraphicAsset>& empty = std::nullopt,
                               uint32_t emptyBackground = 0xFF000000);
    VxBar& createImageFilledBar(const std::optional<VxGraphicAsset>& fill = std::nullopt,
                                uint32_t filledBackground = 0xFF00FF00);
    std::shared_ptr<VxImageFrame> get_frontFrames() const;
    std::shared_ptr<VxImageFrame> set_frontFrames(std::shared_ptr<VxImageFrame> frames);
    std::shared_ptr<VxImageFrame> get_backFrames() const;
    std::shared_ptr<VxImageFrame> set_backFrames(std::shared_ptr<VxImageFrame> frames);

    // The filled region within the filled image, and where blit mode copies it.
    const platform::Rectangle& filledBarRect() const { return _filledBarRect; }
    const platform::Point& filledBarPoint() const { return _filledBarPoint; }
    // The filled image's frame clipped to the filled region (tile mode).
    const std::shared_ptr<VxFrame>& frontFrame() const { return _frontFrame; }

    void update(double elapsed) override;
    void draw() override;
    void destroy() override;
    BitmapPtr set_pixels(BitmapPtr bitmap) override;
    // "(min: 0 | max: 100 | range: 100 | %: 1 | px/%: 1 | value: 0)"
    std::string toString() const override;

protected:
    void postConstruct() override;

private:
    // The cached graphic under key, made by `make` when absent (tile mode).
    std::shared_ptr<VxGraphic> cachedBarGraphic(const std::string& key, const std::function<BitmapPtr()>& make);
    // Puts an empty (or filled) image in place: cached under key in tile mode, private in blit mode.
    void applyEmptyImage(const std::string& key, const std::function<BitmapPtr()>& make);
    void applyFilledImage(const std::string& key, const std::function<BitmapPtr()>& make);
    BitmapPtr coloredBitmap(uint32_t color, bool showBorder, uint32_t border) const;
    BitmapPtr gradientBitmap(const Colors& colors, int chunkSize, int rotation, bool showBorder,
                             uint32_t border) const;
    std::string gradientKey(const Colors& colors, int chunkSize, int rotation) const;
    // Blit mode: the sprite gets a transparent graphic of the bar's size unless it has one.
    void ensureBlitCanvas();
    void drawFrontFrame(const std::shared_ptr<VxCamera>& camera);

    bool _fillHorizontal = true;
    std::shared_ptr<VxFrame> _frontFrame;
    VxRect::Ptr _filledVxRect;
    BitmapPtr _emptyBar, _filledBar;
    platform::Rectangle _emptyBarRect;
    platform::Point _zeroOffset;
    platform::Rectangle _filledBarRect;
    platform::Point _filledBarPoint;
    VxPoint::Ptr _screenPoint = VxPoint::get();
    const int _maxPercent = 100;
    bool showBorder_ = false;
    bool destroyed_ = false;
};

}  // namespace vx
