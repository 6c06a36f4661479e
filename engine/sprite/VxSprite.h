#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/IVxAnimatedSprite.h"
#include "engine/animation/VxAnimationController.h"
#include "engine/camera/VxObject.h"
#include "engine/graphics/VxGraphicAsset.h"
#include "engine/math/VxMatrix.h"
#include "engine/util/VxArena.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxCamera;
class VxFrame;
class VxFramesCollection;
class VxGraphic;
class VxGraphicsShader;

// The drawable object: a cached graphic, its frames, an animation controller and a
// transform (offset, origin, scale, angle, flips), tinted by colour and alpha.
// Made with VxSprite::create (two phases: the controller needs the sprite's own
// shared pointer). Fields are read directly and written through their setters.
class VxSprite : public VxObject, public IVxAnimatedSprite {
public:
    using Ptr = std::shared_ptr<VxSprite>;
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;
    using Blend = std::optional<platform::BlendMode>;
    static constexpr const char* DEFAULT_GRAPHIC = "vx/images/logo/default.png";

    // Builds a T (VxSprite or a subclass) from its constructor arguments, then runs
    // postConstruct (the controller, then the simple graphic given to the constructor).
    // The call goes through VxSprite, so a subclass's protected override needs no friend.
    template <class T = VxSprite, class... Args>
    static std::shared_ptr<T> create(Args&&... args) {
        auto sprite = std::allocate_shared<T>(VxArenaAllocator<T>(), std::forward<Args>(args)...);
        static_cast<VxSprite&>(*sprite).postConstruct();
        return sprite;
    }

    explicit VxSprite(double x = 0, double y = 0, std::optional<VxGraphicAsset> simpleGraphic = std::nullopt);
    ~VxSprite() override;
    std::string className() const override { return "VxSprite"; }

    // Fields in the order update and draw read them.
    std::shared_ptr<VxAnimationController> animation;

private:
    // The controller that last said it has nothing to update: while it is `animation`,
    // update and draw leave it alone.
    const VxAnimationController* idleAnimation_ = nullptr;
    // The frame drawn: `frame`, or this sprite's clipped or painted copy of it.
    std::shared_ptr<VxFrame> _frame;
    // Screen position of the draw in progress, less the offset: a scratch every sprite's
    // draw reuses (drawing is on one thread).
    static thread_local double drawX_, drawY_;

public:
    double alpha = 1;
    bool dirty = true;
    bool useFramePixels = true;
    bool antialiasing = false;
    bool flipX = false;
    bool flipY = false;
    bool useColorTransform = false;

private:
    bool destroyed_ = false;
    // Whether _frame is this sprite's own copy (clipped or painted) rather than `frame`.
    bool ownsDrawnFrame_ = false;

public:
    int frameWidth = 0;
    int frameHeight = 0;
    double bakedRotationAngle = 0;
    VxPoint::Ptr origin;
    VxPoint::Ptr offset;
    VxPoint::Ptr scale;
    std::shared_ptr<VxGraphicsShader> shader;
    platform::ColorTransform colorTransform;
    Blend blend;
    // Fields update and draw do not read.
    BitmapPtr framePixels;
    std::shared_ptr<VxFrame> frame;
    int numFrames = 0;
    int32_t facing = RIGHT;
    std::shared_ptr<VxFramesCollection> frames;
    std::shared_ptr<VxGraphic> graphic;
    uint32_t color = 0xFFFFFF;
    VxRect::Ptr clipRect;

protected:
    // Drawing matrix, a scratch every sprite's draw reuses (drawing is on one thread).
    static thread_local VxMatrix _matrix;

public:
    // Loaders; each returns the sprite.
    virtual VxSprite& loadGraphic(const VxGraphicAsset& graphic, bool animated = false, int width = 0, int height = 0,
                                  bool unique = false, const std::optional<std::string>& key = std::nullopt);
    virtual VxSprite& loadRotatedGraphic(const VxGraphicAsset& graphic, int rotations = 16, int frame = -1,
                                         bool antiAliasing = false, bool autoBuffer = false,
                                         const std::optional<std::string>& key = std::nullopt);
    VxSprite& loadRotatedFrame(const std::shared_ptr<VxFrame>& frame, int rotations = 16, bool antiAliasing = false,
                               bool autoBuffer = false);
    virtual VxSprite& makeGraphic(int width, int height, uint32_t color = 0xFFFFFFFF, bool unique = false,
                                  const std::optional<std::string>& key = std::nullopt);
    virtual VxSprite& loadGraphicFromSprite(const VxSprite& sprite);
    VxSprite& setFrames(const std::shared_ptr<VxFramesCollection>& frames, bool saveAnimations = true);
    virtual void graphicLoaded() {}
    virtual Ptr clone() const;

    void setGraphicSize(int width = 0, int height = 0);
    virtual void updateHitbox();
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    VxPoint::Ptr getGraphicMidpoint(VxPoint::Ptr point = nullptr) const;
    virtual void resetHelpers();
    void resetFrameSize();
    void resetSize();
    void resetSizeFromFrame();
    void resetFrame();

    virtual std::shared_ptr<VxFramesCollection> set_frames(std::shared_ptr<VxFramesCollection> value);
    std::shared_ptr<VxFrame> set_frame(std::shared_ptr<VxFrame> value) override;
    virtual std::shared_ptr<VxGraphic> set_graphic(std::shared_ptr<VxGraphic> value);
    // Rounds the rectangle in place and keeps that same object.
    virtual VxRect::Ptr set_clipRect(VxRect::Ptr rect);
    virtual double set_alpha(double value);
    virtual uint32_t set_color(uint32_t value);
    virtual Blend set_blend(Blend value) { return blend = value; }
    bool set_antialiasing(bool value) { return antialiasing = value; }
    virtual int32_t set_facing(int32_t direction);
    virtual bool set_flipX(bool value);
    virtual bool set_flipY(bool value);
    double set_angle(double value) override;
    void setFacingFlip(int32_t direction, bool flipX, bool flipY);
    virtual void updateColorTransform();
    void setColorTransform(double redMultiplier = 1, double greenMultiplier = 1, double blueMultiplier = 1,
                           double alphaMultiplier = 1, int redOffset = 0, int greenOffset = 0, int blueOffset = 0,
                           int alphaOffset = 0);

    void update(double elapsed) override;
    void updateAnimation(double elapsed);
    bool isOnScreen(const std::shared_ptr<VxCamera>& camera = nullptr) override;
    // Reads outside the frame give false (no pixel is read there).
    virtual bool pixelsOverlapPoint(VxPoint& point, int mask = 0xFF, std::shared_ptr<VxCamera> camera = nullptr);
    // Null when nothing changed and no positions were asked for; throws without a graphic.
    virtual std::optional<std::vector<VxPoint::Ptr>> replaceColor(uint32_t color, uint32_t newColor,
                                                                  bool fetchPositions = false);
    void destroy() override;

    // Drawing.
    void draw() override;
    virtual bool isSimpleRender(const std::shared_ptr<VxCamera>& camera = nullptr) const;
    bool isSimpleRenderBlit(const std::shared_ptr<VxCamera>& camera = nullptr) const;
    void drawSimple(const std::shared_ptr<VxCamera>& camera);
    virtual void drawComplex(const std::shared_ptr<VxCamera>& camera);
    // drawComplex's matrix into `m`, the sprite's screen position less its offset at (drawX, drawY).
    void buildDrawMatrix(VxMatrix& m, const std::shared_ptr<VxCamera>& camera, double drawX, double drawY);
    bool checkFlipX() const;
    bool checkFlipY() const;
    void updateTrig();
    virtual void calcFrame(bool forceFramePixels = false);
    virtual void drawFrame(bool force = false);
    BitmapPtr updateFramePixels();
    void checkEmptyFrame();
    virtual BitmapPtr get_pixels() const;
    virtual BitmapPtr set_pixels(BitmapPtr bitmap);
    bool set_useFramePixels(bool value);
    // Draws the brush's current frame into this sprite's graphic at (x, y) of its frame.
    virtual void stamp(VxSprite& brush, int x = 0, int y = 0);

    // What the animation controller reads and writes.
    std::shared_ptr<VxFramesCollection> get_frames() const override { return frames; }
    int get_numFrames() const override { return numFrames; }
    std::shared_ptr<VxFrame> get_frame() const override { return frame; }
    double get_angle() const override { return angle; }
    double get_bakedRotationAngle() const override { return bakedRotationAngle; }
    bool set_dirty(bool value) override { return dirty = value; }
    void animationStateChanged(const VxAnimationController& controller, bool idle) override {
        idleAnimation_ = idle ? &controller : nullptr;
    }
    // The frame actually drawn (clipped copy of frame).
    const std::shared_ptr<VxFrame>& drawnFrame() const { return _frame; }
    // The matrix drawComplex draws this sprite with on `camera` (the default camera when null).
    VxMatrix drawMatrix(const std::shared_ptr<VxCamera>& camera = nullptr);

protected:
    // Second construction phase: the controller, then the simple graphic.
    virtual void postConstruct();

private:
    static constexpr std::size_t SPRITE_POINTS = OWN_POINTS + 3;
    // The object's and the sprite's points with the animation controller, in one allocation.
    struct Parts;
    VxSprite(double x, double y, std::optional<VxGraphicAsset> simpleGraphic, std::shared_ptr<Parts> parts);

    // frameWidth and frameHeight from the frame's source size (32-bit integer rule).
    void takeFrameSize(const VxFrame& source);
    // Half the frame size and the frame's rectangle at the origin, from frameWidth and frameHeight.
    void takeHalfSize();
    platform::Rectangle frameRect() const;

    struct Flips {
        bool x, y;
    };
    // checkFlipX and checkFlipY together, reading the animation once.
    Flips drawnFlips() const;
    // The animation controller when it may have something to do.
    VxAnimationController* busyAnimation() const {
        return animation.get() != idleAnimation_ ? animation.get() : nullptr;
    }

    // State few sprites use, made when first needed.
    struct Extra;
    Extra& extra();
    // Drops the frame-pixel graphic (tile mode).
    void dropFrameGraphic();
    std::shared_ptr<VxFrame> ownedDrawnFrame() const { return ownsDrawnFrame_ ? _frame : nullptr; }

    double _halfWidth = 0, _halfHeight = 0;
    // Size of the frame rectangle last taken (the colour transform's area).
    int rectWidth_ = 0, rectHeight_ = 0;
    std::unique_ptr<Extra> extra_;
};

}  // namespace vx
