/*
 * Converts a pointer's position into screen, world and camera view coordinates and tests it
 * against objects. setGlobalScreenPositionUnsafe stores the position with the game's scale divided
 * out, and updatePositions derives the whole-number screen and world fields from it through the
 * default camera. The camera getters compute afresh from the stored global position, while
 * getPosition returns the x and y last derived. One static scratch point serves all pointers, so
 * its value holds only until the next call that uses it.
 */
#include "engine/input/VxPointer.h"

#include "engine/camera/VxCamera.h"
#include "engine/camera/VxObject.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGroupBase.h"
#include "engine/util/VxStringUtil.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {
VxPoint::Ptr orPooled(VxPoint::Ptr result) { return result ? result : VxPoint::get(); }
}  // namespace

VxPoint VxPointer::_cachedPoint;

void VxPointer::screenPositionInto(const VxCamera* camera, VxPoint& result) const {
    if (!camera) {
        result.set(_globalScreenX, _globalScreenY);
        return;
    }
    // Keeps the view's centre fixed while zooming. With x 0, width 400, initialZoom 1 and zoom 2,
    // global 200 gives (200 + 200) / 2 = 200, and global 100 gives (200 + 100) / 2 = 150.
    double zoomShift = camera->zoom - camera->initialZoom;
    result.set_x((zoomShift * (camera->width * 0.5) + (_globalScreenX - camera->x)) / camera->zoom);
    result.set_y((zoomShift * (camera->height * 0.5) + (_globalScreenY - camera->y)) / camera->zoom);
}

void VxPointer::worldPositionInto(const VxCamera* camera, VxPoint& result) const {
    auto& screen = _cachedPoint;
    screenPositionInto(camera, screen);
    double scrollX = camera ? camera->scroll.x : 0;
    double scrollY = camera ? camera->scroll.y : 0;
    // Both sums are computed before set runs, so result may be the scratch point itself, as it is
    // in updatePositions.
    result.set(screen.x() + scrollX, screen.y() + scrollY);
}

VxPoint::Ptr VxPointer::getScreenPosition(std::shared_ptr<VxCamera> camera, VxPoint::Ptr result) const {
    result = orPooled(std::move(result));
    screenPositionInto(camera ? camera.get() : VxG::camera.get(), *result);
    return result;
}

VxPoint::Ptr VxPointer::getWorldPosition(std::shared_ptr<VxCamera> camera, VxPoint::Ptr result) const {
    result = orPooled(std::move(result));
    worldPositionInto(camera ? camera.get() : VxG::camera.get(), *result);
    return result;
}

VxPoint::Ptr VxPointer::getPositionInCameraView(std::shared_ptr<VxCamera> camera, VxPoint::Ptr result) const {
    result = orPooled(std::move(result));
    if (!camera) camera = VxG::camera;
    if (!camera)
        result->set(_globalScreenX, _globalScreenY);
    else
        result->set((_globalScreenX - camera->x) / camera->zoom + camera->viewOffsetX,
                    (_globalScreenY - camera->y) / camera->zoom + camera->viewOffsetY);
    return result;
}

VxPoint::Ptr VxPointer::getPosition(VxPoint::Ptr result) const {
    result = orPooled(std::move(result));
    result->set(x, y);
    return result;
}

bool VxPointer::overlaps(const std::shared_ptr<VxBasic>& objectOrGroup, std::shared_ptr<VxCamera> camera) const {
    if (auto group = VxGroupBase::resolveGroup(objectOrGroup)) {
        bool result = false;
        for (int32_t i = 0; i < group->slotCount(); ++i) {
            auto member = group->slotAt(i);
            // Groups nest through this recursion; the loop goes on after a hit, so each existing
            // member is tested.
            if (member && member->exists && overlaps(member, camera)) result = true;
        }
        return result;
    }
    auto object = std::dynamic_pointer_cast<VxObject>(objectOrGroup);
    if (!object) return false;
    auto& point = _cachedPoint;
    // Filled right before use, because other calls overwrite the shared point.
    point.set(x, y);
    return object->overlapsPoint(point, true, camera);
}

void VxPointer::updatePositions() {
    const VxCamera* camera = VxG::camera.get();
    auto& point = _cachedPoint;
    screenPositionInto(camera, point);
    // The screen fields must be read here, since worldPositionInto overwrites the same point.
    screenX = platform::toInt32(point.x());
    screenY = platform::toInt32(point.y());
    worldPositionInto(camera, point);
    x = platform::toInt32(point.x());
    y = platform::toInt32(point.y());
}

void VxPointer::setGlobalScreenPositionUnsafe(double globalX, double globalY) {
    // VxG::scaleMode is used without a check, so it must be set before the first call.
    const auto& scale = VxG::scaleMode->scale;
    _globalScreenX = platform::toInt32(globalX / scale->x());
    _globalScreenY = platform::toInt32(globalY / scale->y());
    updatePositions();
}

std::string VxPointer::toString() const {
    return VxStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

}  // namespace vx
