#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/assets/VxAssets.h"
#include "engine/math/VxPoint.h"
#include "platform/bitmap/VectorCanvas.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class Graphics;
class Sprite;
}  // namespace platform

namespace vx {

class VxFlicker;
class VxObject;
class VxSprite;

// Outline of a drawn shape; absent fields take defaults, some of which are written back.
struct VxLineStyle {
    std::optional<double> thickness;
    std::optional<uint32_t> color;
    std::optional<bool> pixelHinting;
    std::optional<platform::LineScaleMode> scaleMode;
    std::optional<platform::CapsStyle> capsStyle;
    std::optional<platform::JointStyle> jointStyle;
    std::optional<double> miterLimit;
};

// How the canvas is put onto the sprite's pixels.
struct VxDrawStyle {
    std::optional<platform::Matrix> matrix;
    std::optional<platform::ColorTransform> colorTransform;
    std::optional<platform::BlendMode> blendMode;
    std::optional<platform::Rectangle> clipRect;
    std::optional<bool> smoothing;
};

// Static helpers over sprites. Drawing traces a shape on one shared vector canvas and
// composites it onto the sprite's bitmap (coordinates in bitmap pixels); the rest fades,
// flickers, wraps, bounds, spaces and masks sprites. A missing sprite, bitmap or vertex
// list is logged and skipped. Main thread only: the canvas makes drawing non-reentrant.
class VxSpriteUtil {
public:
    using SpritePtr = std::shared_ptr<VxSprite>;
    using Callback = std::function<void()>;

    VxSpriteUtil() = delete;

    // The shared canvas; every drawing clears it first.
    static platform::Sprite& flashGfxSprite();
    static platform::Graphics& flashGfx();

    static SpritePtr drawLine(const SpritePtr& sprite, double startX, double startY, double endX, double endY,
                              VxLineStyle* lineStyle = nullptr, VxDrawStyle* drawStyle = nullptr);
    static SpritePtr drawCurve(const SpritePtr& sprite, double startX, double startY, double midX, double midY,
                               double endX, double endY, uint32_t fillColor = 0, VxLineStyle* lineStyle = nullptr,
                               VxDrawStyle* drawStyle = nullptr);
    static SpritePtr drawRect(const SpritePtr& sprite, double x, double y, double width, double height,
                              uint32_t fillColor = 0xFFFFFFFF, VxLineStyle* lineStyle = nullptr,
                              VxDrawStyle* drawStyle = nullptr);
    static SpritePtr drawRoundRect(const SpritePtr& sprite, double x, double y, double width, double height,
                                   double ellipseWidth, double ellipseHeight, uint32_t fillColor = 0xFFFFFFFF,
                                   VxLineStyle* lineStyle = nullptr, VxDrawStyle* drawStyle = nullptr);
    static SpritePtr drawEllipse(const SpritePtr& sprite, double x, double y, double width, double height,
                                 uint32_t fillColor = 0xFFFFFFFF, VxLineStyle* lineStyle = nullptr,
                                 VxDrawStyle* drawStyle = nullptr);
    // A centre of -1 takes the frame's centre; a radius below 1 half its smaller side.
    static SpritePtr drawCircle(const SpritePtr& sprite, double x = -1, double y = -1, double radius = -1,
                                uint32_t fillColor = 0xFFFFFFFF, VxLineStyle* lineStyle = nullptr,
                                VxDrawStyle* drawStyle = nullptr);
    // An isosceles triangle as wide as it is high, apex at (x + height / 2, y).
    static SpritePtr drawTriangle(const SpritePtr& sprite, double x, double y, double height,
                                  uint32_t fillColor = 0xFFFFFFFF, VxLineStyle* lineStyle = nullptr,
                                  VxDrawStyle* drawStyle = nullptr);
    // The outline stays open unless the last vertex repeats the first; the fill closes it.
    static SpritePtr drawPolygon(const SpritePtr& sprite, const std::vector<VxPoint::Ptr>& vertices,
                                 uint32_t fillColor = 0xFFFFFFFF, VxLineStyle* lineStyle = nullptr,
                                 VxDrawStyle* drawStyle = nullptr);
    static void beginDraw(uint32_t fillColor = 0, VxLineStyle* lineStyle = nullptr);
    static void endDraw(const SpritePtr& sprite, VxDrawStyle* drawStyle = nullptr);
    static void setLineStyle(VxLineStyle* lineStyle);
    // Fills in thickness 1 and opaque white where absent.
    static VxLineStyle getDefaultLineStyle(VxLineStyle* lineStyle = nullptr);
    static void updateSpriteGraphic(const SpritePtr& sprite, VxDrawStyle* drawStyle = nullptr);
    // Replaces every pixel of the sprite's bitmap with the colour.
    static SpritePtr fill(const SpritePtr& sprite, uint32_t color);

    static SpritePtr fadeIn(const SpritePtr& sprite, double duration = 1, std::optional<bool> resetAlpha = std::nullopt,
                            Callback onComplete = nullptr);
    static SpritePtr fadeOut(const SpritePtr& sprite, double duration = 1, Callback onComplete = nullptr);
    static void alphaTween(VxSprite& sprite, double value);
    static std::shared_ptr<VxFlicker> flicker(const std::shared_ptr<VxObject>& object, double duration = 1,
                                              double interval = 0.04, bool endVisibility = true,
                                              bool forceRestart = true,
                                              std::function<void(VxFlicker&)> completionCallback = nullptr,
                                              std::function<void(VxFlicker&)> progressCallback = nullptr);
    static bool isFlickering(const std::shared_ptr<VxObject>& object);
    static std::shared_ptr<VxObject> stopFlickering(const std::shared_ptr<VxObject>& object);
    static SpritePtr screenWrap(const SpritePtr& sprite, bool left = true, bool right = true, bool top = true,
                                bool bottom = true);
    // Maxima of 0 or less take the game size.
    static SpritePtr bound(const SpritePtr& sprite, double minX = 0, double maxX = 0, double minY = 0,
                           double maxY = 0);
    // Lays the objects out from (startX, startY), spacing measured from one object's start
    // to the next (or from its far edge with spaceFromBounds); an absent spacing keeps
    // the objects' own coordinate on that axis.
    static void space(const std::vector<std::shared_ptr<VxObject>>& objects, double startX, double startY,
                      std::optional<double> horizontalSpacing = std::nullopt,
                      std::optional<double> verticalSpacing = std::nullopt, bool spaceFromBounds = false,
                      std::function<void(VxObject&, double, double)> placeObject = nullptr);
    // The source's pixels with the mask's alpha given to the output; null (output
    // untouched) when either graphic cannot be resolved.
    static SpritePtr alphaMask(const SpritePtr& output, const VxGraphicSource& source, const VxGraphicSource& mask);
    // The sprite's pixels with the mask sprite's alpha inside the sprite's hitbox.
    static SpritePtr alphaMaskVxSprite(const SpritePtr& sprite, const SpritePtr& mask, const SpritePtr& output);
};

}  // namespace vx
