/*
 * Supplies the default behaviour of frame-loop objects: numbering at construction, flag changes,
 * and the choice between an object's own cameras and the shared defaults. The life-cycle methods
 * change flags through the virtual setters, so a subclass that overrides a setter also takes part
 * in kill, revive and destroy.
 */
#include "engine/core/VxBasic.h"

#include "engine/core/VxProperties.h"
#include "engine/util/VxStringUtil.h"

namespace vx {

int32_t VxBasic::idEnumerator = 0;
VxCameraList VxBasic::_defaultCameras;

VxBasic::VxBasic() : ID(idEnumerator++) { registerCoreProperties(); }

// Drops only this object's hold on the camera list, which other objects may share; alive is left
// as it was.
void VxBasic::destroy() {
    set_exists(false);
    _cameras = nullptr;
}

void VxBasic::kill() {
    set_alive(false);
    set_exists(false);
}

void VxBasic::revive() {
    set_alive(true);
    set_exists(true);
}

void VxBasic::update(double) {}
void VxBasic::draw() {}

bool VxBasic::set_visible(bool value) { return visible = value; }
bool VxBasic::set_active(bool value) { return active = value; }
bool VxBasic::set_exists(bool value) { return exists = value; }
bool VxBasic::set_alive(bool value) { return alive = value; }

// Replaces the first entry in place, so objects given the same list through set_cameras change
// camera too. Without an own list it makes a new one instead of editing the defaults.
std::shared_ptr<VxCamera> VxBasic::set_camera(std::shared_ptr<VxCamera> camera) {
    if (!_cameras)
        _cameras = std::make_shared<std::vector<std::shared_ptr<VxCamera>>>(1, camera);
    else if (_cameras->empty())
        _cameras->push_back(camera);
    else
        (*_cameras)[0] = camera;
    return camera;
}

VxCameraList VxBasic::set_cameras(VxCameraList cameras) {
    _cameras = std::move(cameras);
    return _cameras;
}

std::shared_ptr<VxCamera> VxBasic::get_camera() const {
    if (_cameras && !_cameras->empty()) return _cameras->front();
    const auto& defaults = _defaultCameras;
    return defaults && !defaults->empty() ? defaults->front() : nullptr;
}

VxCameraList VxBasic::get_cameras() const { return _cameras ? _cameras : _defaultCameras; }

std::string VxBasic::toString() const {
    return VxStringUtil::getDebugString({LabelValuePair::weak("active", active),
                                         LabelValuePair::weak("visible", visible), LabelValuePair::weak("alive", alive),
                                         LabelValuePair::weak("exists", exists)});
}

}  // namespace vx
