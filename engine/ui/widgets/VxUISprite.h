#pragma once
#include <memory>
#include <string>

#include "engine/sprite/VxSprite.h"
#include "engine/ui/interfaces/IResizable.h"
#include "engine/ui/interfaces/IVxUIWidget.h"
#include "platform/runtime/Dynamic.h"

namespace vx {

// The sprite base of the image-like widgets: a name, an owner link, and a resize that
// keeps an aspect ratio, rescales the unscaled source image and holds an anchor point in place.
// Made with VxSprite::create<VxUISprite>(x, y, graphic).
class VxUISprite : public VxSprite, public IVxUIWidget, public IResizable {
public:
    static constexpr int RESIZE_RATIO_X = 0;
    static constexpr int RESIZE_RATIO_Y = 1;
    static constexpr int RESIZE_RATIO_UNKNOWN = -1;

    explicit VxUISprite(double x = 0, double y = 0, std::optional<VxGraphicAsset> graphic = std::nullopt);
    std::string className() const override { return "VxUISprite"; }

    std::weak_ptr<platform::Object> ptr_owner;
    bool recycled = false;
    double resize_ratio = 0;
    int resize_ratio_axis = RESIZE_RATIO_Y;
    VxPoint::Ptr resize_point;

    // The data is not used.
    void recycle(const platform::Dynamic& = {}) { recycled = true; }
    // Remembers the graphic's key as the source of later rescales.
    VxSprite& loadGraphic(const VxGraphicAsset& graphic, bool animated = false, int width = 0, int height = 0,
                          bool unique = false, const std::optional<std::string>& key = std::nullopt) override;
    // Loads a scaled copy without changing the rescale source.
    VxSprite& loadFromScaledGraphic(const VxGraphicAsset& graphic, bool animated = false, int width = 0,
                                    int height = 0, bool unique = false,
                                    const std::optional<std::string>& key = std::nullopt);
    // A side left out (a negative one, -1 from a layout) becomes 1; a side of 0 stays 0.
    VxSprite& makeGraphic(int width, int height, uint32_t color = 0xFFFFFFFF, bool unique = false,
                          const std::optional<std::string>& key = std::nullopt) override;
    VxSprite& loadGraphicAtScale(const std::string& graphic, double width, double height);
    double set_resize_ratio(double ratio) { return resize_ratio = ratio; }
    // Keeps a copy of the point; null leaves the anchor unchanged.
    VxPoint::Ptr set_resize_point(const VxPoint::Ptr& point);
    void resize(double w, double h) override;
    void destroy() override;

    const std::string& originalKey() const { return _originalKey; }

protected:
    void postConstruct() override;
    // Moves the sprite so that resize_point stays in place after a size change.
    void keepResizePoint(double oldWidth, double oldHeight);

private:
    std::string _originalKey;
};

}  // namespace vx
