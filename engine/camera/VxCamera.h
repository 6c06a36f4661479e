#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/camera/VxCameraFollowStyle.h"
#include "engine/core/VxBasic.h"
#include "engine/math/VxMatrix.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/util/VxAlign.h"
#include "platform/display/Sprite.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
class Graphics;
}  // namespace platform

namespace vx {

class VxDrawBaseItem;
class VxDrawQuadsItem;
class VxDrawTrianglesItem;
class VxFrame;
class VxGraphic;
class VxGraphicsShader;
class VxObject;

// A view onto the world: a rectangle of the game screen showing the world shifted by
// `scroll` and magnified by `zoom` about its centre. Collects the frame's quads in its
// draw stack and hands them to its canvas; follows a target; flashes, fades and shakes.
// Fields are read directly and written through the setters.
class VxCamera : public VxBasic {
public:
    using Callback = std::function<void()>;
    using BlendPtr = std::optional<platform::BlendMode>;

    // Zoom of cameras made with zoom 0.
    static double defaultZoom;
    // Draw targets of objects without own cameras (the camera list's defaults).
    static const VxCameraList& get_defaultCameras() { return _defaultCameras; }
    static const VxCameraList& set_defaultCameras(VxCameraList cameras) {
        _defaultCameras = std::move(cameras);
        return _defaultCameras;
    }

    // Only create() makes the key, so a camera is always fully built.
    class Key {
        friend class VxCamera;
        Key() = default;
    };

    // Builds a T (VxCamera or a subclass taking the key first) in two phases: the constructor
    // sets the fields, then the position, size and zoom are applied, each resize reported on
    // the camera list's "cameraResized" with the half-built camera. A size of 0 or less means
    // the game's, a zoom of 0 defaultZoom.
    template <class T = VxCamera, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto camera = std::make_shared<T>(Key{}, std::forward<Args>(args)...);
        static_cast<VxCamera&>(*camera).build();
        return camera;
    }

    explicit VxCamera(Key, int x = 0, int y = 0, int width = 0, int height = 0, double zoom = 0);
    ~VxCamera() override;
    std::string className() const override { return "VxCamera"; }

    double x = 0, y = 0;
    double scaleX = 0, scaleY = 0;
    double totalScaleX = 0, totalScaleY = 0;
    VxCameraFollowStyle style = VxCameraFollowStyle::LOCKON;
    // Followed object, held weakly: a target that is gone stops the following.
    std::weak_ptr<VxObject> target;
    VxPoint::Ptr targetOffset;
    double followLerp = 0;
    VxRect::Ptr deadzone;
    std::optional<double> minScrollX, maxScrollX, minScrollY, maxScrollY;
    // World position at the view's top-left at initialZoom.
    platform::Point scroll;
    uint32_t bgColor = 0xFF000000;
    bool useBgAlphaBlending = false;
    // Display root of the camera inside the game object.
    std::shared_ptr<platform::Sprite> flashSprite = std::make_shared<platform::Sprite>();
    bool pixelPerfectRender = false;
    int width = 0, height = 0;
    double zoom = 0;
    // Visible area in view coordinates.
    double viewOffsetX = 0, viewOffsetY = 0, viewOffsetWidth = 0, viewOffsetHeight = 0;
    double viewWidth = 0, viewHeight = 0;
    double alpha = 1;
    double angle = 0;
    uint32_t color = 0xFFFFFFFF;
    bool antialiasing = false;
    VxPoint::Ptr followLead;
    bool filtersEnabled = true;
    // Zoom at which the view shows exactly width x height game pixels.
    double initialZoom = 1;
    // Tile-mode drawing surface.
    std::shared_ptr<platform::Sprite> canvas;

    // Per step: follow, scroll bounds, effects, shake.
    void update(double elapsed) override;
    void destroy() override;
    bool set_visible(bool value) override;

    void follow(const std::shared_ptr<VxObject>& target, VxCameraFollowStyle style = VxCameraFollowStyle::LOCKON,
                std::optional<double> lerp = std::nullopt);
    // Centres the view on the point; a weak point goes back to its pool.
    void focusOn(VxPoint& point);
    void snapToTarget();
    // Filters of the camera's image (its root sprite), applied at the next update.
    void setFilters(platform::FilterList filters) { _filters = std::move(filters); }
    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, Callback onComplete = nullptr, bool force = false);
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false, Callback onComplete = nullptr,
              bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, Callback onComplete = nullptr, bool force = true,
               std::optional<VxAxes> axes = std::nullopt);
    void stopFX();
    void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                         std::optional<double> maxY);
    void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0, bool updateWorld = false);
    void updateScroll();
    void setSize(int width, int height);
    void setPosition(double x = 0, double y = 0);
    void setScale(double x, double y);
    double set_zoom(double value);
    int set_width(int value);
    int set_height(int value);
    double set_x(double value);
    double set_y(double value);
    double set_alpha(double value);
    double set_angle(double value);
    uint32_t set_color(uint32_t value);
    bool set_antialiasing(bool value);
    double set_followLerp(double value);
    // Strictly right of viewOffsetX / below viewOffsetY, strictly left of the far edges.
    bool containsPoint(const VxPoint& point, double width = 0, double height = 0) const {
        return containsPoint(point.x(), point.y(), width, height);
    }
    bool containsPoint(double x, double y, double width, double height) const {
        return x + width > viewOffsetX && x < viewOffsetWidth && y + height > viewOffsetY && y < viewOffsetHeight;
    }
    VxCamera& copyFrom(const VxCamera& camera);
    void onResize();
    VxPoint& transformPoint(VxPoint& point) const { return point; }
    VxPoint& transformVector(VxPoint& point) const { return point; }
    platform::Rectangle transformRect(const platform::Rectangle& rect) const { return rect; }
    platform::DisplayObject& transformObject(platform::DisplayObject& object) const;

    // Follow step, effect steps and the display geometry, each on its own.
    void updateFollow();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void updateShake(double elapsed);
    void completeFade();
    void calcOffsetX();
    void calcOffsetY();
    void updateFlashOffset();
    void updateFlashSpritePosition();
    void updateScrollRect();
    void updateInternalSpritePositions();

private:
    // What follows a change of width or height: the flash, the scroll rectangle, the
    // internal sprites, and the camera list's "cameraResized" signal.
    void afterResize();

public:
    // Draw stack (tile mode).
    void drawPixels(const std::shared_ptr<VxFrame>& frame, const std::shared_ptr<platform::BitmapData>& pixels,
                    const VxMatrix& matrix, const platform::ColorTransform* transform = nullptr,
                    BlendPtr blend = std::nullopt, bool smoothing = false,
                    const std::shared_ptr<VxGraphicsShader>& shader = nullptr);
    void copyPixels(const std::shared_ptr<VxFrame>& frame, const std::shared_ptr<platform::BitmapData>& pixels,
                    const platform::Rectangle& sourceRect, const platform::Point& destPoint,
                    const platform::ColorTransform* transform = nullptr, BlendPtr blend = std::nullopt,
                    bool smoothing = false, const std::shared_ptr<VxGraphicsShader>& shader = nullptr);
    // Colours: one ARGB value per vertex when not empty; a weak position goes back to its pool.
    void drawTriangles(const std::shared_ptr<VxGraphic>& graphic, const std::vector<double>& vertices,
                       const std::vector<int>& indices, const std::vector<double>& uvtData,
                       const std::vector<int32_t>* colors = nullptr, VxPoint* position = nullptr,
                       BlendPtr blend = std::nullopt, bool repeat = false, bool smoothing = false);
    VxDrawQuadsItem& startQuadBatch(const std::shared_ptr<VxGraphic>& graphic, bool colored,
                                    bool hasColorOffsets = false, BlendPtr blend = std::nullopt, bool smoothing = false,
                                    const std::shared_ptr<VxGraphicsShader>& shader = nullptr);
    VxDrawTrianglesItem& startTrianglesBatch(const std::shared_ptr<VxGraphic>& graphic, bool smoothing = false,
                                             bool colored = false, BlendPtr blend = std::nullopt);
    VxDrawTrianglesItem& getNewDrawTrianglesItem(const std::shared_ptr<VxGraphic>& graphic, bool smoothing = false,
                                                 bool colored = false, BlendPtr blend = std::nullopt);
    void clearDrawStack();
    // Clears the canvas's vector graphics (start of a frame).
    void clearCanvas();
    void render();
    void fill(uint32_t color, bool blendAlpha = true, double fxAlpha = 1.0, platform::Graphics* graphics = nullptr);
    void drawFX();
    // First item of the frame's draw stack (null when nothing was drawn).
    VxDrawBaseItem* headOfDrawStack() const { return _headOfDrawStack; }

    // Effect state, read by tests and the overlays.
    double fxFlashAlpha() const { return _fxFlashAlpha; }
    double fxFadeAlpha() const { return _fxFadeAlpha; }
    bool fxFadeCompleted() const { return _fxFadeCompleted; }
    double fxShakeDuration() const { return _fxShakeDuration; }
    const VxPoint& flashOffset() const { return *_flashOffset; }
    const VxPoint& scrollTarget() const { return *_scrollTarget; }

private:
    struct BuildArgs {
        int x, y;
        int width, height;
        double zoom;
    };
    // The construction steps after the fields: position, size, display tree, zoom.
    void build();
    // Links an item on top of this camera's stack.
    void pushItem(VxDrawBaseItem& item);
    // Whether the batch on top of the stack takes a quad with these settings (its graphic aside).
    bool headTilesTake(bool colored, bool hasColorOffsets, const BlendPtr& blend, bool smoothing,
                       const std::shared_ptr<VxGraphicsShader>& shader) const;
    // Shake offsets of this step, added to the root sprite's position.
    void applyShake();

    VxPoint::Ptr _flashOffset;
    uint32_t _fxFlashColor = 0;
    double _fxFlashDuration = 0;
    Callback _fxFlashComplete;
    double _fxFlashAlpha = 0;
    uint32_t _fxFadeColor = 0;
    VxPoint::Ptr _lastTargetPosition;
    VxPoint::Ptr _scrollTarget;
    double _fxFadeDuration = 0;
    bool _fxFadeIn = false;
    Callback _fxFadeComplete;
    bool _fxFadeCompleted = true;
    double _fxFadeAlpha = 0;
    double _fxShakeIntensity = 0;
    double _fxShakeDuration = 0;
    Callback _fxShakeComplete;
    VxAxes _fxShakeAxes = VxAxes::XY;
    VxPoint::Ptr _point;
    std::shared_ptr<platform::Sprite> _scrollRect = std::make_shared<platform::Sprite>();
    platform::FilterList _filters;
    VxRect::Ptr _bounds;
    VxMatrix _helperMatrix;

    VxDrawBaseItem* _currentDrawItem = nullptr;
    VxDrawBaseItem* _headOfDrawStack = nullptr;
    VxDrawQuadsItem* _headTiles = nullptr;
    VxDrawTrianglesItem* _headTriangles = nullptr;
    bool destroyed_ = false;
    BuildArgs buildArgs_;
};

}  // namespace vx
