#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "engine/core/VxBasic.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/util/VxAlign.h"

namespace vx {

class VxPath;

// A positioned object: hitbox, angle, half-step motion, contact flags and hit tests.
// x, y and angle are read directly and written through set_x, set_y, set_angle.
class VxObject : public VxBasic {
public:
    static constexpr int32_t LEFT = 0x0001;
    static constexpr int32_t RIGHT = 0x0010;
    static constexpr int32_t UP = 0x0100;
    static constexpr int32_t DOWN = 0x1000;
    static constexpr int32_t NONE = 0;
    static constexpr int32_t CEILING = UP;
    static constexpr int32_t FLOOR = DOWN;
    static constexpr int32_t WALL = LEFT | RIGHT;
    static constexpr int32_t ANY = LEFT | RIGHT | UP | DOWN;

    static bool defaultPixelPerfectPosition;
    static double SEPARATE_BIAS;
    // The swept rectangles of the last overlap computation.
    static VxRect _firstSeparateVxRect;
    static VxRect _secondSeparateVxRect;

    VxObject(double X = 0, double Y = 0, double width = 0, double height = 0);
    std::string className() const override { return "VxObject"; }

    // Fields in the order update and draw read them, but for `touching`, which fills
    // the space after VxBasic's flags.
    int32_t touching = NONE;
    double x = 0;
    double y = 0;
    double angle = 0;
    double angularVelocity = 0;
    double angularAcceleration = 0;
    double angularDrag = 0;
    double maxAngular = 10000;
    VxPoint::Ptr last, velocity, acceleration, drag, maxVelocity, scrollFactor;
    std::shared_ptr<VxPath> path;
    int32_t wasTouching = NONE;
    int32_t allowCollisions = ANY;
    bool moves = true;
    bool pixelPerfectPosition = true;
    std::optional<bool> pixelPerfectRender;
    bool immovable = false;
    bool collisonXDrag = true;
    double mass = 1;
    double elasticity = 0;
    double health = 1;

    // Motion points and kind tag; constructors of subclasses add their own set-up.
    virtual void initVars();
    void initMotionVars();
    // Number of points an object keeps (last, the four motion points and scrollFactor).
    static constexpr std::size_t OWN_POINTS = 6;

    virtual void reset(double X, double Y);
    virtual void setPosition(double X = 0, double Y = 0);
    virtual void setSize(double width, double height);
    VxObject& screenCenter(VxAxes axes = VxAxes::XY);

    virtual double set_x(double value) { return x = value; }
    virtual double set_y(double value) { return y = value; }
    virtual double set_width(double value) { return width_ = value; }
    virtual double set_height(double value) { return height_ = value; }
    virtual double get_width() const { return width_; }
    virtual double get_height() const { return height_; }
    virtual double set_angle(double value) { return angle = value; }
    virtual bool set_moves(bool value) { return moves = value; }
    virtual bool set_immovable(bool value) { return immovable = value; }
    virtual bool set_pixelPerfectRender(bool value) { return *(pixelPerfectRender = value); }
    virtual bool set_solid(bool value);
    bool get_solid() const { return (allowCollisions & ANY) != 0; }
    int32_t set_allowCollisions(int32_t value) { return allowCollisions = value; }
    std::shared_ptr<VxPath> set_path(std::shared_ptr<VxPath> value);

    VxPoint::Ptr getPosition(VxPoint::Ptr point = nullptr) const;
    VxPoint::Ptr getMidpoint(VxPoint::Ptr point = nullptr) const;
    VxRect::Ptr getHitbox(VxRect::Ptr rect = nullptr) const;
    virtual VxPoint::Ptr getScreenPosition(const VxPoint::Ptr& point = nullptr,
                                           const std::shared_ptr<VxCamera>& camera = nullptr) const;
    // The object's rectangle on the camera, in the object's scratch rectangle.
    VxRect::Ptr getBoundingBox(const std::shared_ptr<VxCamera>& camera);
    virtual bool isOnScreen(const std::shared_ptr<VxCamera>& camera = nullptr);
    bool isPixelPerfectRender(const std::shared_ptr<VxCamera>& camera = nullptr) const;
    bool inWorldBounds() const;
    bool isTouching(int32_t direction) const { return (touching & direction) > 0; }
    bool justTouched(int32_t direction) const { return (touching & direction) > 0 && (wasTouching & direction) <= 0; }

    virtual bool overlaps(const std::shared_ptr<VxBasic>& objectOrGroup, bool inScreenSpace = false,
                          std::shared_ptr<VxCamera> camera = nullptr);
    virtual bool overlapsAt(double X, double Y, const std::shared_ptr<VxBasic>& objectOrGroup,
                            bool inScreenSpace = false, std::shared_ptr<VxCamera> camera = nullptr);
    // A weak point is put back once read.
    virtual bool overlapsPoint(VxPoint& point, bool inScreenSpace = false, std::shared_ptr<VxCamera> camera = nullptr);
    // Per-member tests handed to the group walker (overlapsCallback ignores x and y).
    bool overlapsCallback(const std::shared_ptr<VxBasic>& objectOrGroup, double X, double Y, bool inScreenSpace,
                          const std::shared_ptr<VxCamera>& camera);
    bool overlapsAtCallback(const std::shared_ptr<VxBasic>& objectOrGroup, double X, double Y, bool inScreenSpace,
                            const std::shared_ptr<VxCamera>& camera);

    // Separation of two overlapping objects by this step's movement (engine/collision):
    // pushes them apart, exchanges velocities, sets `touching`, carries riders of platforms.
    using Ptr = std::shared_ptr<VxObject>;
    static bool separate(const Ptr& object1, const Ptr& object2);
    static bool separateX(const Ptr& object1, const Ptr& object2);
    static bool separateY(const Ptr& object1, const Ptr& object2);
    static double computeOverlapX(const Ptr& object1, const Ptr& object2, bool checkMax = true);
    static double computeOverlapY(const Ptr& object1, const Ptr& object2, bool checkMax = true);
    // Records contacts without moving anything.
    static bool updateTouchingFlags(const Ptr& object1, const Ptr& object2);
    static bool updateTouchingFlagsX(const Ptr& object1, const Ptr& object2);
    static bool updateTouchingFlagsY(const Ptr& object1, const Ptr& object2);

    void update(double elapsed) override;
    void updateMotion(double elapsed);
    void hurt(double damage);
    void destroy() override;
    std::string toString() const override;

protected:
    // For subclasses that make the object's points in one block with their own.
    VxObject(double X, double Y, double width, double height, std::array<VxPoint::Ptr, OWN_POINTS> points);
    // getScreenPosition (which subclasses may move) into two numbers, without a pooled point.
    void screenPosition(const std::shared_ptr<VxCamera>& camera, double& screenX, double& screenY) const;

private:
    void takePoints(std::span<VxPoint::Ptr, OWN_POINTS> points);
    void setMotionVars(VxPoint::Ptr velocityPoint, VxPoint::Ptr accelerationPoint, VxPoint::Ptr dragPoint,
                       VxPoint::Ptr maxVelocityPoint);
    // Screen-space overlap of this object at its position with `other` on `camera`.
    bool overlapsOnScreen(const VxObject& other, const std::shared_ptr<VxCamera>& camera);

    double width_ = 0;
    double height_ = 0;
    // getBoundingBox's rectangle, made by its first call (few objects make one).
    struct Scratch {
        VxRect::Ptr rect;
    };
    std::unique_ptr<Scratch> _scratch;
};

}  // namespace vx
