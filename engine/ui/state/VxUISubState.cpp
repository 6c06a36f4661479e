/*
 * Runs the shared UI parts inside a sub-screen's life cycle: create builds them, update drives
 * them after the base class, and destroy takes them down before it.
 */
#include "engine/ui/state/VxUISubState.h"

#include "engine/core/VxG.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/state/UIStateClasses.h"
#include "engine/ui/state/VxUIState.h"

namespace vx {

VxUISubState::VxUISubState(uint32_t bgColor) : VxSubState(bgColor) { registerUIStateClasses(); }

void VxUISubState::create() {
    // Only the sub-state slot is filled. The cast needs this object to be held by a shared_ptr
    // already.
    createParts({}, std::static_pointer_cast<VxState>(shared_from_this()));
    if (VxG::mouse) VxG::mouse->set_visible(true);
    VxSubState::create();
    cleanup();
    if (auto parent = std::dynamic_pointer_cast<VxUIState>(parentState()))
        reload_ui_on_resize = parent->reload_ui_on_resize;
}

void VxUISubState::update(double elapsed) {
    VxSubState::update(elapsed);
    // Comes last, since it may replace the root layout, which must not happen while the base
    // update is running.
    updateParts(elapsed);
}

void VxUISubState::destroy() {
    destroyed = true;
    destroyTooltips();
    // Needs the base class still intact, as it removes the layout from this screen.
    destroyUI();
    VxSubState::destroy();
}

void VxUISubState::onResize(int width, int height) { scheduleReload(width, height, 5); }

void VxUISubState::reloadUI() { reloadParts(true); }

void VxUISubState::forceScrollFactor(double X, double Y) {
    if (!_ui) return;
    _ui->setScrollFactor(X, Y);
    _ui->scrollFactor->set(X, Y);
}

std::shared_ptr<VxUI> VxUISubState::createUI(const platform::XmlNode& data, std::weak_ptr<IEventGetter> owner,
                                             std::weak_ptr<VxUI> parent, std::shared_ptr<IFireTongue> tongue,
                                             const std::string& liveFilePath) {
    return VxSprite::create<VxUI>(data, std::move(owner), std::move(parent), std::move(tongue), liveFilePath);
}

}  // namespace vx
