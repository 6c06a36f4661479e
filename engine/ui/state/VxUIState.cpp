/*
 * Runs a UI screen by wrapping the transition state's lifecycle around the shared UI parts:
 * layout, tooltips and cursor. Variables set before a layout exists wait in _ui_vars, and createUI
 * hands them to the next layout and then drops them. Cursor codes are passed on as ordinary
 * events, so a subclass can handle both in getEvent.
 */
#include "engine/ui/state/VxUIState.h"

#include "engine/ui/cursor/VxUICursor.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/state/UIStateClasses.h"

namespace vx {

VxUIState::VxUIState(TransitionData::Ptr transIn, TransitionData::Ptr transOut)
    : VxTransitionableState(std::move(transIn), std::move(transOut)) {
    registerUIStateClasses();
}

void VxUIState::create() {
    // shared_from_this needs a shared pointer that already owns this screen, so this work cannot
    // move into the constructor.
    createParts(std::static_pointer_cast<VxState>(shared_from_this()), {});
    VxTransitionableState::create();
    cleanup();
}

void VxUIState::update(double elapsed) {
    VxTransitionableState::update(elapsed);
    updateParts(elapsed);
}

void VxUIState::destroy() {
    // Set before the teardown, so code that runs while the UI is destroyed already sees the screen
    // as gone. The base state goes last.
    destroyed = true;
    destroyUI();
    destroyTooltips();
    VxTransitionableState::destroy();
}

void VxUIState::openSubState(std::shared_ptr<VxSubState> subState) {
    if (cursor && hideCursorOnSubstate && cursor->visible) {
        // Remembers that the screen itself hid the cursor. closeSubState shows it again only in
        // that case, so a cursor that was already hidden stays hidden.
        _cursorHidden = true;
        cursor->set_visible(false);
    }
    VxTransitionableState::openSubState(std::move(subState));
}

void VxUIState::closeSubState() {
    if (cursor && hideCursorOnSubstate && _cursorHidden) {
        _cursorHidden = false;
        cursor->set_visible(true);
    }
    VxTransitionableState::closeSubState();
}

void VxUIState::onResize(int width, int height) { scheduleReload(width, height, 1); }

void VxUIState::getEvent(const std::string&, const std::shared_ptr<platform::Object>&, const platform::Dynamic&,
                         const platform::Dynamic&) {}

platform::Dynamic VxUIState::getRequest(const std::string&, const std::shared_ptr<platform::Object>&,
                                        const platform::Dynamic&, const platform::Dynamic&) {
    return {};
}

void VxUIState::onCursorEvent(const std::string& code, const std::shared_ptr<VxSprite>& widget) {
    getEvent(code, widget, {}, {});
}

std::shared_ptr<VxUI> VxUIState::createUI(const platform::XmlNode& data, std::weak_ptr<IEventGetter> owner,
                                          std::weak_ptr<VxUI> parent, std::shared_ptr<IFireTongue> tongue,
                                          const std::string& liveFilePath) {
    // The layout gets a raw pointer into _ui_vars, or null when nothing is waiting. The map is
    // cleared right after, so the layout must have taken what it needs by the time create returns.
    auto ui = VxSprite::create<VxUI>(data, std::move(owner), std::move(parent), std::move(tongue), liveFilePath,
                                     _ui_vars ? &*_ui_vars : nullptr);
    _cleanupUIVars();
    return ui;
}

void VxUIState::_cleanupUIVars() {
    if (!_ui_vars) return;
    _ui_vars->clear();
    _ui_vars.reset();
}

// With a root layout the value goes straight to it. Otherwise it is kept, a later value for the
// same key replacing the earlier one, until createUI makes a layout.
void VxUIState::setUIVariable(const std::string& key, const std::string& value) {
    if (_ui) {
        _ui->setVariable(key, value);
        return;
    }
    if (!_ui_vars) _ui_vars.emplace();
    (*_ui_vars)[key] = value;
}

// Without a root layout the data is ignored, not kept for later as variables are.
void VxUIState::loadUIFromData(const platform::XmlNode& data) {
    if (_ui) _ui->load(data);
}

void VxUIState::reloadUI() { reloadParts(false); }

}  // namespace vx
