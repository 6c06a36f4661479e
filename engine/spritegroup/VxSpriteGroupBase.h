#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/VxGroupBase.h"
#include "engine/sprite/VxSprite.h"

namespace vx {

// A sprite that holds sprites: what is set on it is passed on to its members
// (moves, turns and fades relative to the old value; most other properties copied),
// members are placed relative to it, and its size is the bounds of its members.
// It has no picture of its own. VxTypedSpriteGroup adds the typed member group.
class VxSpriteGroupBase : public VxSprite, public IVxGroupHolder {
public:
    using MemberFn = std::function<void(VxSprite&, double)>;

    std::string className() const override { return "VxTypedSpriteGroup"; }

    bool directAlpha = false;

    // function(member, value) for every non-null slot, existing or not.
    template <class F, class V>
    void transformChildren(F&& function, const V& value) {
        for (int32_t i = 0; i < memberSlots(); ++i)
            if (auto s = memberAt(i)) function(*s, value);
    }
    // Every function with the value at its position, for existing members only; nothing
    // when there are fewer values than functions.
    void multiTransformChildren(const std::vector<MemberFn>& functions, const std::vector<double>& values);

    static void xTransform(VxSprite& s, double dx) { s.set_x(s.x + dx); }
    static void yTransform(VxSprite& s, double dy) { s.set_y(s.y + dy); }
    static void angleTransform(VxSprite& s, double da) { s.set_angle(s.angle + da); }
    static void alphaTransform(VxSprite& s, double factor);
    static void directAlphaTransform(VxSprite& s, double a) { s.set_alpha(a); }
    static void facingTransform(VxSprite& s, int32_t f) { s.set_facing(f); }
    static void flipXTransform(VxSprite& s, bool f) { s.set_flipX(f); }
    static void flipYTransform(VxSprite& s, bool f) { s.set_flipY(f); }
    static void movesTransform(VxSprite& s, bool m) { s.set_moves(m); }
    static void immovableTransform(VxSprite& s, bool m) { s.set_immovable(m); }
    static void solidTransform(VxSprite& s, bool m) { s.set_solid(m); }
    static void pixelPerfectTransform(VxSprite& s, bool m) { s.set_pixelPerfectRender(m); }
    static void blendTransform(VxSprite& s, const Blend& b) { s.set_blend(b); }
    static void gColorTransform(VxSprite& s, uint32_t c) { s.set_color(c); }
    static void visibleTransform(VxSprite& s, bool v) { s.set_visible(v); }
    static void activeTransform(VxSprite& s, bool v) { s.set_active(v); }
    static void aliveTransform(VxSprite& s, bool v) { s.set_alive(v); }
    static void existsTransform(VxSprite& s, bool v) { s.set_exists(v); }
    static void cameraTransform(VxSprite& s, const std::shared_ptr<VxCamera>& c) { s.set_camera(c); }
    static void camerasTransform(VxSprite& s, const VxCameraList& c) { s.set_cameras(c); }
    static void offsetTransform(VxSprite& s, const VxPoint& p) { s.offset->set(p.x(), p.y()); }
    static void originTransform(VxSprite& s, const VxPoint& p) { s.origin->set(p.x(), p.y()); }
    static void scaleTransform(VxSprite& s, const VxPoint& p) { s.scale->set(p.x(), p.y()); }
    static void scrollFactorTransform(VxSprite& s, const VxPoint& p) { s.scrollFactor->set(p.x(), p.y()); }
    // The rectangle moved into the member's frame (a pooled copy); null clears it.
    void clipRectTransform(VxSprite& s, const VxRect::Ptr& rect) const;

    void offsetCallback(VxPoint& p) { transformChildren(offsetTransform, p); }
    void originCallback(VxPoint& p) { transformChildren(originTransform, p); }
    void scaleCallback(VxPoint& p) { transformChildren(scaleTransform, p); }
    void scrollFactorCallback(VxPoint& p) { transformChildren(scrollFactorTransform, p); }

    double set_x(double value) override;
    double set_y(double value) override;
    double set_angle(double value) override;
    double set_alpha(double value) override;
    int32_t set_facing(int32_t value) override;
    bool set_flipX(bool value) override;
    bool set_flipY(bool value) override;
    bool set_moves(bool value) override;
    bool set_immovable(bool value) override;
    Blend set_blend(Blend value) override;
    uint32_t set_color(uint32_t value) override;
    bool set_solid(bool value) override;
    bool set_pixelPerfectRender(bool value) override;
    bool set_visible(bool value) override;
    bool set_active(bool value) override;
    bool set_alive(bool value) override;
    bool set_exists(bool value) override;
    std::shared_ptr<VxCamera> set_camera(std::shared_ptr<VxCamera> camera) override;
    VxCameraList set_cameras(VxCameraList cameras) override;
    VxRect::Ptr set_clipRect(VxRect::Ptr rect) override;

    // Moves only the existing members.
    void setPosition(double X = 0, double Y = 0) override;
    void reset(double X, double Y) override;
    // Bounds of every non-null member, existing or not; 0 without members.
    double get_width() const override;
    double get_height() const override;
    void update(double elapsed) override;
    void draw() override;
    void kill() override;
    void revive() override;
    bool isOnScreen(const std::shared_ptr<VxCamera>& camera = nullptr) override;
    bool overlapsPoint(VxPoint& point, bool inScreenSpace = false, std::shared_ptr<VxCamera> camera = nullptr) override;
    bool pixelsOverlapPoint(VxPoint& point, int mask = 0xFF, std::shared_ptr<VxCamera> camera = nullptr) override;
    std::optional<std::vector<VxPoint::Ptr>> replaceColor(uint32_t color, uint32_t newColor,
                                                          bool fetchPositions = false) override;
    void destroy() override;

    // A group has no picture: these accept and ignore.
    VxSpriteGroupBase& loadGraphic(const VxGraphicAsset&, bool = false, int = 0, int = 0, bool = false,
                                   const std::optional<std::string>& = std::nullopt) override {
        return *this;
    }
    VxSpriteGroupBase& loadGraphicFromSprite(const VxSprite&) override { return *this; }
    VxSpriteGroupBase& loadRotatedGraphic(const VxGraphicAsset&, int = 16, int = -1, bool = false, bool = false,
                                          const std::optional<std::string>& = std::nullopt) override {
        return *this;
    }
    VxSpriteGroupBase& makeGraphic(int, int, uint32_t = 0xFFFFFFFF, bool = false,
                                   const std::optional<std::string>& = std::nullopt) override {
        return *this;
    }
    double set_width(double value) override { return value; }
    double set_height(double value) override { return value; }
    BitmapPtr get_pixels() const override { return nullptr; }
    BitmapPtr set_pixels(BitmapPtr bitmap) override { return bitmap; }
    std::shared_ptr<VxFrame> set_frame(std::shared_ptr<VxFrame> value) override { return value; }
    std::shared_ptr<VxFramesCollection> set_frames(std::shared_ptr<VxFramesCollection> value) override { return value; }
    void resetHelpers() override {}
    void stamp(VxSprite&, int = 0, int = 0) override {}
    void updateColorTransform() override {}
    void calcFrame(bool = false) override {}

    std::shared_ptr<VxGroupBase> memberGroup() const override { return _members; }

protected:
    VxSpriteGroupBase(double x, double y);
    // No animation controller and no graphic: only the by-name registration.
    void postConstruct() override;

    // Placement of a sprite about to join: relative position, alpha, scroll factor,
    // cameras and clip rectangle.
    void preAdd(VxSprite& sprite);
    // Undoes the position offset and the cameras of a sprite that leaves.
    void preRemove(VxSprite& sprite);

    // The member group as its untyped view; null before the typed group makes it and after destroy.
    std::shared_ptr<VxGroupBase> _members;

private:
    int32_t memberSlots() const { return _members ? _members->slotCount() : 0; }
    std::shared_ptr<VxSprite> memberAt(int32_t i) const {
        return _members ? std::static_pointer_cast<VxSprite>(_members->slotAt(i)) : nullptr;
    }
    double memberExtent(bool horizontal) const;
    template <class Test>
    bool anyShownMember(const Test& test) const;

    bool _skipTransformChildren = false;
};

}  // namespace vx
