/*
 * Holds an object's position, motion, contact flags and hit tests. An update stores the position
 * in last, lets an active path choose the velocity, moves the object by half steps and then shifts
 * touching into wasTouching, so contacts recorded later belong to the new step. Hit tests branch
 * into groups (walked member by member), tilemaps (asked from their side) and plain boxes,
 * compared in world or screen space. destroy() gives up the points taken at construction; from
 * then on a null last marks the object as destroyed.
 */
#include "engine/camera/VxObject.h"

#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/camera/VxObjectProperties.h"
#include "engine/camera/VxPath.h"
#include "engine/core/VxG.h"
#include "engine/core/VxResetSteps.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/math/VxMath.h"
#include "engine/math/VxVelocity.h"
#include "engine/util/VxDestroyUtil.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

bool VxObject::defaultPixelPerfectPosition = false;
double VxObject::SEPARATE_BIAS = 4;

namespace {
// Restores both statics when the reset steps run. The values repeat the definitions above, so the
// two places must change together.
const bool resetStep = VxResetSteps::add(VxResetStep::ObjectDefaults, [] {
    VxObject::defaultPixelPerfectPosition = false;
    VxObject::SEPARATE_BIAS = 4;
});
}  // namespace

VxObject::VxObject(double X, double Y, double width, double height) : x(X), y(Y), width_(width), height_(height) {
    registerObjectProperties();
    VxObject::initVars();
}

// The points must be non-null and in the order last, velocity, acceleration, drag, maxVelocity,
// scrollFactor, because takePoints() writes through them by index.
VxObject::VxObject(double X, double Y, double width, double height, std::array<VxPoint::Ptr, OWN_POINTS> points)
    : x(X), y(Y), width_(width), height_(height) {
    registerObjectProperties();
    vxType = VxType::OBJECT;
    takePoints(points);
}

// The object's own points come in one block, next to each other in memory.
void VxObject::initVars() {
    vxType = VxType::OBJECT;
    auto points = VxPoint::block<OWN_POINTS>();
    takePoints(points);
}

// Moves the points out of the caller's storage. x and y must be set already, since last starts as
// a copy of them.
void VxObject::takePoints(std::span<VxPoint::Ptr, OWN_POINTS> points) {
    last = std::move(points[0]);
    last->set(x, y);
    setMotionVars(std::move(points[1]), std::move(points[2]), std::move(points[3]), std::move(points[4]));
    scrollFactor = std::move(points[5]);
    scrollFactor->set(1, 1);
    pixelPerfectPosition = defaultPixelPerfectPosition;
}

void VxObject::initMotionVars() { setMotionVars(VxPoint::get(), VxPoint::get(), VxPoint::get(), VxPoint::get()); }

void VxObject::setMotionVars(VxPoint::Ptr velocityPoint, VxPoint::Ptr accelerationPoint, VxPoint::Ptr dragPoint,
                             VxPoint::Ptr maxVelocityPoint) {
    velocity = std::move(velocityPoint);
    velocity->set(0, 0);
    acceleration = std::move(accelerationPoint);
    acceleration->set(0, 0);
    drag = std::move(dragPoint);
    drag->set(0, 0);
    maxVelocity = std::move(maxVelocityPoint);
    maxVelocity->set(10000, 10000);
}

// last is copied after setPosition(), so the jump does not count as movement of this step.
// Acceleration and drag are left as they are here.
void VxObject::reset(double X, double Y) {
    if (!last) return;  // destroyed
    touching = NONE;
    wasTouching = NONE;
    setPosition(X, Y);
    last->set(x, y);
    velocity->set(0, 0);
    revive();
}

void VxObject::setPosition(double X, double Y) {
    set_x(X);
    set_y(Y);
}

void VxObject::setSize(double width, double height) {
    set_width(width);
    set_height(height);
}

VxObject& VxObject::screenCenter(VxAxes axes) {
    if (axes != VxAxes::Y) set_x(VxG::width * 0.5 - get_width() * 0.5);
    if (axes != VxAxes::X) set_y(VxG::height * 0.5 - get_height() * 0.5);
    return *this;
}

bool VxObject::set_solid(bool value) {
    allowCollisions = value ? ANY : NONE;
    return value;
}

// Keeps both ends of the link in step: the old path forgets the object before the new one gets it.
// An object not owned by a shared_ptr gives the path an empty link, and the path's update() then
// does nothing.
std::shared_ptr<VxPath> VxObject::set_path(std::shared_ptr<VxPath> value) {
    if (value == path) return value;
    if (path) path->object.reset();
    if (value) value->object = std::static_pointer_cast<VxObject>(weak_from_this().lock());
    return path = std::move(value);
}

// Without a point from the caller, one comes from the pool and putting it back is up to the
// caller. getMidpoint() and getHitbox() follow the same rule.
VxPoint::Ptr VxObject::getPosition(VxPoint::Ptr point) const {
    if (!point) point = VxPoint::get();
    point->set(x, y);
    return point;
}

VxPoint::Ptr VxObject::getMidpoint(VxPoint::Ptr point) const {
    if (!point) point = VxPoint::get();
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

VxRect::Ptr VxObject::getHitbox(VxRect::Ptr rect) const {
    if (!rect) rect = VxRect::get();
    rect->set(x, y, get_width(), get_height());
    return rect;
}

void VxObject::screenPosition(const std::shared_ptr<VxCamera>& camera, double& screenX, double& screenY) const {
    VxPoint point;
    // This pointer has an address but no owner, so nothing frees the stack point. An override of
    // getScreenPosition() must fill it and not keep it, since it dies with this call.
    getScreenPosition(VxPoint::Ptr(std::shared_ptr<void>(), &point), camera);
    screenX = point.x();
    screenY = point.y();
}

VxPoint::Ptr VxObject::getScreenPosition(const VxPoint::Ptr& into, const std::shared_ptr<VxCamera>& on) const {
    VxPoint::Ptr point = into ? into : VxPoint::get();
    const VxCamera* camera = on ? on.get() : VxG::camera.get();
    double sx = x, sy = y;
    // Flooring comes before the scroll, so a fractional scroll still shows: x = 10.7 with scroll
    // 3.5 and factor 1 gives 10 - 3.5 = 6.5.
    if (pixelPerfectPosition) {
        sx = VxMath::floor32(sx);
        sy = VxMath::floor32(sy);
    }
    // A scroll of 100 with factor 0.5 shifts the object by 50. With no camera at all, the world
    // position is returned.
    if (camera) {
        sx -= camera->scroll.x * (scrollFactor ? scrollFactor->x() : 1);
        sy -= camera->scroll.y * (scrollFactor ? scrollFactor->y() : 1);
    }
    point->set(sx, sy);
    return point;
}

// Unless the object is destroyed, the result is its own scratch rectangle. The next call
// overwrites it, so copy what must last and do not put it back.
VxRect::Ptr VxObject::getBoundingBox(const std::shared_ptr<VxCamera>& camera) {
    if (!last) return VxRect::get();  // destroyed
    if (!_scratch) _scratch = std::make_unique<Scratch>();
    VxRect::Ptr& rect = _scratch->rect;
    if (!rect) rect = VxRect::get();
    double sx = 0, sy = 0;
    screenPosition(camera, sx, sy);
    rect->set(sx, sy, get_width(), get_height());
    if (camera) rect->copyFromFlash(camera->transformRect(rect->copyToFlash()));
    if (isPixelPerfectRender(camera)) rect->floor();
    return rect;
}

bool VxObject::isOnScreen(const std::shared_ptr<VxCamera>& on) {
    const std::shared_ptr<VxCamera>& camera = on ? on : VxG::camera;
    if (!camera || !last) return false;
    double sx = 0, sy = 0;
    screenPosition(camera, sx, sy);
    // The comparisons are strict, so touching an edge is not enough: in a view from 0 to 640, an
    // object 32 wide at sx = -32 gives 0 > 0 and is off screen.
    return sx + get_width() > camera->viewOffsetX && sx < camera->viewOffsetWidth &&
           sy + get_height() > camera->viewOffsetY && sy < camera->viewOffsetHeight;
}

bool VxObject::isPixelPerfectRender(const std::shared_ptr<VxCamera>& on) const {
    if (pixelPerfectRender) return *pixelPerfectRender;
    const VxCamera* camera = on ? on.get() : VxG::camera.get();
    return camera && camera->pixelPerfectRender;
}

bool VxObject::inWorldBounds() const {
    const auto& b = *VxG::worldBounds;
    return b.x < x + get_width() && x < b.x + b.width && b.y < y + get_height() && b.y + b.height > y;
}

bool VxObject::overlapsOnScreen(const VxObject& other, const std::shared_ptr<VxCamera>& camera) {
    if (!last) return false;  // destroyed
    auto otherPos = other.getScreenPosition(nullptr, camera);
    double sx = 0, sy = 0;
    screenPosition(camera, sx, sy);
    bool result = otherPos->x() + other.get_width() > sx && sx + get_width() > otherPos->x() &&
                  otherPos->y() + other.get_height() > sy && sy + get_height() > otherPos->y();
    otherPos->put();
    return result;
}

// For a group, the walker calls overlapsCallback(), which leads back here with one member, so a
// member that is itself a group is resolved again. Anything that is neither group nor object gives
// false.
bool VxObject::overlaps(const std::shared_ptr<VxBasic>& objectOrGroup, bool inScreenSpace,
                        std::shared_ptr<VxCamera> camera) {
    if (auto group = VxGroupBase::resolveGroup(objectOrGroup)) {
        return VxGroup::overlaps(
            [this](const std::shared_ptr<VxBasic>& m, double mx, double my, bool screen,
                   const std::shared_ptr<VxCamera>& cam) { return overlapsCallback(m, mx, my, screen, cam); },
            group, 0, 0, inScreenSpace, camera);
    }
    auto other = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    if (!other) return false;
    if (other->vxType == VxType::TILEMAP)
        return other->overlaps(std::static_pointer_cast<VxBasic>(weak_from_this().lock()), inScreenSpace, camera);
    if (!inScreenSpace)
        return other->x + other->get_width() > x && x + get_width() > other->x && other->y + other->get_height() > y &&
               y + get_height() > other->y;
    if (!camera) camera = VxG::camera;
    return overlapsOnScreen(*other, camera);
}

bool VxObject::overlapsAt(double X, double Y, const std::shared_ptr<VxBasic>& objectOrGroup, bool inScreenSpace,
                          std::shared_ptr<VxCamera> camera) {
    if (auto group = VxGroupBase::resolveGroup(objectOrGroup)) {
        return VxGroup::overlaps(
            [this](const std::shared_ptr<VxBasic>& m, double mx, double my, bool screen,
                   const std::shared_ptr<VxCamera>& cam) { return overlapsAtCallback(m, mx, my, screen, cam); },
            group, X, Y, inScreenSpace, camera);
    }
    auto other = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    if (!other) return false;
    // Instead of moving this object to X, Y, the tilemap is tested as if shifted the opposite way.
    // With x = 100, X = 130 and the map at 0, it is tested at 0 - 30 = -30, which keeps the
    // distance of 130.
    if (other->vxType == VxType::TILEMAP)
        return other->overlapsAt(other->x - (X - x), other->y - (Y - y),
                                 std::static_pointer_cast<VxBasic>(weak_from_this().lock()), inScreenSpace, camera);
    if (!inScreenSpace)
        return other->x + other->get_width() > X && X + get_width() > other->x && other->y + other->get_height() > Y &&
               Y + get_height() > other->y;
    if (!camera) camera = VxG::camera;
    return overlapsOnScreen(*other, camera);
}

bool VxObject::overlapsCallback(const std::shared_ptr<VxBasic>& objectOrGroup, double, double, bool inScreenSpace,
                                const std::shared_ptr<VxCamera>& camera) {
    return overlaps(objectOrGroup, inScreenSpace, camera);
}

bool VxObject::overlapsAtCallback(const std::shared_ptr<VxBasic>& objectOrGroup, double X, double Y, bool inScreenSpace,
                                  const std::shared_ptr<VxCamera>& camera) {
    return overlapsAt(X, Y, objectOrGroup, inScreenSpace, camera);
}

bool VxObject::overlapsPoint(VxPoint& point, bool inScreenSpace, std::shared_ptr<VxCamera> camera) {
    // Both numbers are read before putWeak(), because the pool may reuse a weak point after that.
    double px = point.x(), py = point.y();
    point.putWeak();
    // The left and top edges are inside, the right and bottom ones are not, so boxes side by side
    // do not both claim a point on their common edge.
    if (!inScreenSpace) return px >= x && px < x + get_width() && py >= y && py < y + get_height();
    if (!camera) camera = VxG::camera;
    if (!last) return false;  // destroyed
    // The point loses the full scroll, the object only its scroll factor's share. With scroll 50
    // and factor 0, an object at x = 10 stays at 10 while a point at 65 becomes 15, a hit on that
    // axis if the width is over 5.
    if (camera) {
        px -= camera->scroll.x;
        py -= camera->scroll.y;
    }
    double sx = 0, sy = 0;
    screenPosition(camera, sx, sy);
    return px >= sx && px < sx + get_width() && py >= sy && py < sy + get_height();
}

void VxObject::update(double elapsed) {
    if (!last) return;  // destroyed
    last->set(x, y);
    // The path runs before updateMotion(), so the velocity it sets already moves the object in
    // this step.
    if (path && path->active) path->update(elapsed);
    if (moves) updateMotion(elapsed);
    wasTouching = touching;
    touching = NONE;
}

namespace {

// One axis of the half-step rule: the velocity gains half its change before the move and
// half after; returns the velocity the move uses. A velocity that does not change is not
// written, so its point stays clean in the cache.
template <bool AxisY>
double halfStepVelocity(VxPoint& velocity, double acceleration, double drag, double max, double elapsed) {
    auto get = [&velocity] { return AxisY ? velocity.y() : velocity.x(); };
    auto set = [&velocity](double value) { AxisY ? velocity.set_y(value) : velocity.set_x(value); };
    const double v = get();
    // If computeVelocity() turns 100 into 130, delta is 15: the move uses 115 and the velocity
    // ends at 130. Over a step of 0.5 the object travels 57.5.
    const double delta = 0.5 * (VxVelocity::computeVelocity(v, acceleration, drag, max, elapsed) - v);
    if (delta == 0) return v;
    set(v + delta);
    const double moving = get();
    set(moving + delta);
    return moving;
}

}  // namespace

void VxObject::updateMotion(double elapsed) {
    if (!velocity) return;  // destroyed
    double delta =
        0.5 * (VxVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed) -
               angularVelocity);
    angularVelocity += delta;
    // Every setter leaves an unchanged angle as it is, so an unturned object skips the call.
    if (const double turned = angle + angularVelocity * elapsed; turned != angle) set_angle(turned);
    angularVelocity += delta;

    // Each axis has its own drag and limit, so the speed along a diagonal can exceed either limit.
    set_x(x + halfStepVelocity<false>(*velocity, acceleration->x(), drag->x(), maxVelocity->x(), elapsed) * elapsed);
    set_y(y + halfStepVelocity<true>(*velocity, acceleration->y(), drag->y(), maxVelocity->y(), elapsed) * elapsed);
}

void VxObject::hurt(double damage) {
    health -= damage;
    // Reaching exactly 0 kills too. Negative damage raises the health, with no upper limit here.
    if (health <= 0) kill();
}

// Each result of put() is assigned back, because the checks on last and velocity elsewhere depend
// on these fields being null afterwards.
void VxObject::destroy() {
    VxBasic::destroy();
    velocity = VxDestroyUtil::put(velocity);
    acceleration = VxDestroyUtil::put(acceleration);
    drag = VxDestroyUtil::put(drag);
    maxVelocity = VxDestroyUtil::put(maxVelocity);
    scrollFactor = VxDestroyUtil::put(scrollFactor);
    last = VxDestroyUtil::put(last);
    if (_scratch) _scratch->rect = VxDestroyUtil::put(_scratch->rect);
}

std::string VxObject::toString() const {
    std::string vel = velocity ? velocity->toString() : "null";
    return VxStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", get_width()),
         LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("velocity", vel)});
}

}  // namespace vx
