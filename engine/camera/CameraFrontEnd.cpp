/*
 * Keeps the list of cameras and passes the frame steps and screen effects on to them. lock() has
 * to run before anything is drawn, since it empties the drawable cameras; render() and then
 * unlock() follow. add() and remove() keep the list, the default draw targets and the display tree
 * in step, and reset() is built on both.
 */
#include "engine/camera/CameraFrontEnd.h"

#include <algorithm>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGameRoot.h"
#include "engine/core/VxResetSteps.h"

namespace vx {

namespace {
// Initialising this constant registers the two steps. The first takes the front camera until none
// is left, because remove() shrinks the list as it goes.
const bool resetSteps = [] {
    VxResetSteps::add(VxResetStep::RemoveCameras, [] {
        if (auto& cameras = VxG::cameras)
            while (!cameras->list.empty()) cameras->remove(cameras->list.front(), true);
    });
    VxResetSteps::add(VxResetStep::MakeCameras, [] { VxG::cameras = std::make_shared<CameraFrontEnd>(); });
    return true;
}();

bool drawable(const std::shared_ptr<VxCamera>& c) { return c && c->exists && c->visible; }
}  // namespace

CameraFrontEnd::CameraFrontEnd() : defaults(std::make_shared<std::vector<std::shared_ptr<VxCamera>>>()) {
    VxCamera::set_defaultCameras(defaults);
}

std::shared_ptr<VxCamera> CameraFrontEnd::add(std::shared_ptr<VxCamera> camera, bool defaultDrawTarget) {
    if (!camera) return camera;
    if (auto& game = VxG::game) {
        // The sprite takes the index of the input container and pushes it up by one, so later
        // cameras lie above earlier ones and below the container. A negative index becomes 0.
        int index = game->getChildIndex(game->_inputContainer.get());
        game->addChildAt(camera->flashSprite, std::max(index, 0));
    }
    list.push_back(camera);
    if (defaultDrawTarget) defaults->push_back(camera);
    camera->ID = static_cast<int32_t>(list.size()) - 1;
    cameraAdded.dispatch(camera);
    return camera;
}

// The camera comes in by value, so it stays alive when its list entry is erased, even if the
// caller passed list.front(). A camera that is not in the list is left untouched, whatever
// `destroy` says.
void CameraFrontEnd::remove(std::shared_ptr<VxCamera> camera, bool destroy) {
    auto it = std::find(list.begin(), list.end(), camera);
    if (!camera || it == list.end()) return;
    if (auto* parent = camera->flashSprite->parent()) parent->removeChild(camera->flashSprite.get());
    list.erase(it);
    std::erase(*defaults, camera);
    // Closes the gap in the ids: after the first of three cameras goes, ids 1 and 2 become 0 and
    // 1.
    if (VxG::renderTile)
        for (std::size_t i = 0; i < list.size(); ++i) list[i]->ID = static_cast<int32_t>(i);
    if (destroy) camera->destroy();
    // With `destroy` set, listeners receive a camera whose destroy() has already run.
    cameraRemoved.dispatch(camera);
}

void CameraFrontEnd::reset(std::shared_ptr<VxCamera> camera) {
    while (!list.empty()) remove(list.front(), true);
    if (!camera) camera = VxCamera::create(0, 0, VxG::width, VxG::height, 0);
    VxG::camera = add(camera);
    camera->ID = 0;
    VxCamera::set_defaultCameras(defaults);
}

void CameraFrontEnd::setDefaultDrawTarget(const std::shared_ptr<VxCamera>& camera, bool value) {
    if (std::find(list.begin(), list.end(), camera) == list.end()) return;
    auto it = std::find(defaults->begin(), defaults->end(), camera);
    if (value && it == defaults->end())
        defaults->push_back(camera);
    else if (!value && it != defaults->end())
        defaults->erase(it);
}

void CameraFrontEnd::lock() {
    for (auto& camera : list) {
        if (!drawable(camera)) continue;
        camera->clearDrawStack();
        camera->clearCanvas();
        // The colour and its alpha are passed apart: 0x80102030 fills with 0x102030 at 128 / 255,
        // about 0.5.
        camera->fill(camera->bgColor & 0x00FFFFFF, camera->useBgAlphaBlending,
                     ((camera->bgColor >> 24) & 0xFF) / 255.0);
    }
}

void CameraFrontEnd::render() {
    for (auto& camera : list)
        if (drawable(camera)) camera->render();
}

void CameraFrontEnd::unlock() {
    for (auto& camera : list)
        if (drawable(camera)) camera->drawFX();
}

void CameraFrontEnd::update(double elapsed) {
    // Effect callbacks run inside update() and may change the list. An index and an own copy of
    // the pointer stay valid then, where an iterator might not.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto camera = list[i];
        if (camera && camera->exists && camera->active) camera->update(elapsed);
    }
}

void CameraFrontEnd::resize() {
    for (auto& camera : list) camera->onResize();
}

// Each camera gets its own copy of the callback, so with three cameras that accept the flash it
// runs three times. The same goes for fade() and shake().
void CameraFrontEnd::flash(uint32_t color, double duration, std::function<void()> onComplete, bool force) {
    for (auto& camera : list) camera->flash(color, duration, onComplete, force);
}

void CameraFrontEnd::fade(uint32_t color, double duration, bool fadeIn, std::function<void()> onComplete, bool force) {
    for (auto& camera : list) camera->fade(color, duration, fadeIn, onComplete, force);
}

void CameraFrontEnd::shake(double intensity, double duration, std::function<void()> onComplete, bool force,
                           std::optional<VxAxes> axes) {
    for (auto& camera : list) camera->shake(intensity, duration, onComplete, force, axes);
}

uint32_t CameraFrontEnd::get_bgColor() const { return VxG::camera ? VxG::camera->bgColor : BLACK; }

uint32_t CameraFrontEnd::set_bgColor(uint32_t color) {
    for (auto& camera : list) camera->bgColor = color;
    return color;
}

}  // namespace vx
