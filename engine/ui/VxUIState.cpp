/*
 * Runs a UI screen from creation to teardown. create builds the tooltips and the root layout, then
 * lets the optional cursor collect the layout's widgets; update counts down to a pending reload;
 * destroy takes down the layout and tooltips before the base state. Variables set before a layout
 * exists wait in the screen until createUI hands them over. The layout and the cursor refer back
 * to the screen weakly, since the screen owns both.
 */
#include "engine/ui/VxUIState.h"

#include "engine/core/BaseScaleMode.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/ui/VxUI.h"
#include "engine/ui/VxUICursor.h"
#include "engine/ui/VxUITooltipManager.h"

namespace vx {
namespace {

void traceLayoutNotLoaded(const std::string& id) {
    trace("VxUIState: layout \"" + id + "\" is not loaded: layout documents are not loaded yet");
}

}  // namespace

std::shared_ptr<IFireTongue> VxUIState::static_tongue;

VxUIState::VxUIState(TransitionData::Ptr transIn, TransitionData::Ptr transOut)
    : VxTransitionableState(std::move(transIn), std::move(transOut)) {}

// The screen must already be held by a shared pointer, so this cannot run from a constructor.
std::weak_ptr<IEventGetter> VxUIState::selfGetter() {
    return std::dynamic_pointer_cast<IEventGetter>(shared_from_this());
}

// Hands over _tongue as it stands now, so the tongue must be chosen before this call.
std::shared_ptr<VxUI> VxUIState::makeRootUI() {
    _ui = createUI({}, selfGetter(), {}, _tongue, "");
    add(_ui);
    return _ui;
}

void VxUIState::create() {
    // When set, the shared tongue replaces one assigned to this screen earlier.
    if (static_tongue) _tongue = static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = std::make_shared<VxUITooltipManager>(std::static_pointer_cast<VxState>(shared_from_this()),
                                                    std::weak_ptr<VxState>());
    makeRootUI();
    // Set ahead of load, so texts built while loading can already use it.
    if (getTextFallback) _ui->getTextFallback = getTextFallback;
    if (_xml_id.empty())
        _ui->load({});
    else
        traceLayoutNotLoaded(_xml_id);
    // The cursor takes its widgets at this moment, so this has to follow the load.
    if (cursor && _ui) {
        add(cursor);
        cursor->addWidgetsFromUI(*_ui);
        cursor->findVisibleLocation(0);
    }
    tooltips->init();
    VxTransitionableState::create();
    cleanup();
}

void VxUIState::update(double elapsed) {
    VxTransitionableState::update(elapsed);
    if (tooltips) tooltips->update(elapsed);
    // The counter moves only while a reload is pending. onResize sets it to 1, so the next update
    // reloads, and several resizes before that update cause a single reload.
    if (_reload && _reload_countdown > 0 && --_reload_countdown == 0) reloadUI();
}

// Each pointer is emptied before its object is destroyed, so code that runs meanwhile and tests
// _ui or tooltips finds null, and a second call skips both.
void VxUIState::destroy() {
    destroyed = true;
    if (auto ui = std::exchange(_ui, nullptr)) {
        ui->destroy();
        remove(ui, true);
    }
    if (auto manager = std::exchange(tooltips, nullptr)) manager->destroy();
    VxTransitionableState::destroy();
}

void VxUIState::openSubState(std::shared_ptr<VxSubState> subState) {
    // The flag records that this screen did the hiding; a cursor that was already invisible stays
    // so when the sub-state closes.
    if (cursor && hideCursorOnSubstate && cursor->visible) {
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

void VxUIState::onResize(int width, int height) {
    if (!reload_ui_on_resize) return;
    // The scale mode is measured at once, so the layout made by the later reload meets the new
    // size.
    if (VxG::scaleMode) VxG::scaleMode->onMeasure(width, height);
    _reload_countdown = 1;
    _reload = true;
}

void VxUIState::getEvent(const std::string&, const std::shared_ptr<platform::Object>&, const platform::Dynamic&,
                         const platform::Dynamic&) {}

platform::Dynamic VxUIState::getRequest(const std::string&, const std::shared_ptr<platform::Object>&,
                                        const platform::Dynamic&, const platform::Dynamic&) {
    return {};
}

// With b false the focus is cleared, whatever thing is passed.
void VxUIState::forceFocus(bool b, const std::shared_ptr<VxSprite>& thing) {
    if (_ui) _ui->set_focus(b ? thing : nullptr);
}

// Cursor codes such as "cursor_click" arrive as event names, so a screen handles them in the same
// getEvent as its widget events.
void VxUIState::onCursorEvent(const std::string& code, const std::shared_ptr<VxSprite>& widget) {
    getEvent(code, widget, {}, {});
}

std::shared_ptr<VxUICursor> VxUIState::createCursor() {
    // The screen owns the cursor and the cursor owns this callback; a strong pointer here would
    // keep all of them alive forever.
    std::weak_ptr<VxUIState> self = std::static_pointer_cast<VxUIState>(shared_from_this());
    return std::make_shared<VxUICursor>([self](const std::string& code, const std::shared_ptr<VxSprite>& widget) {
        if (auto screen = self.lock()) screen->onCursorEvent(code, widget);
    });
}

std::shared_ptr<VxUI> VxUIState::createUI(const platform::XmlNode& data, std::weak_ptr<IEventGetter> owner,
                                          std::weak_ptr<VxUI> parent, std::shared_ptr<IFireTongue> tongue,
                                          const std::string& liveFilePath) {
    // The waiting variables are passed by pointer and dropped right after creation, so the first
    // layout made here takes them, root or not, and later ones get null.
    auto ui = VxSprite::create<VxUI>(data, std::move(owner), std::move(parent), std::move(tongue), liveFilePath,
                                     _ui_vars ? &*_ui_vars : nullptr);
    _cleanupUIVars();
    return ui;
}

// With a root layout the value goes straight to it and is not kept here. Otherwise it waits, and a
// later value for the same key replaces the earlier one.
void VxUIState::setUIVariable(const std::string& key, const std::string& value) {
    if (_ui) {
        _ui->setVariable(key, value);
        return;
    }
    if (!_ui_vars) _ui_vars.emplace();
    (*_ui_vars)[key] = value;
}

void VxUIState::loadUIFromData(const platform::XmlNode& data) {
    if (_ui) _ui->load(data);
}

void VxUIState::cleanup() {
    if (_ui) _ui->cleanup();
}

// Asks the tongue, then the fallback, and at last returns the flag itself; a null context counts
// as "ui".
std::string VxUIState::getText(const std::string& flag, const std::optional<std::string>& context,
                               bool safe) const {
    const std::string ctx = context.value_or("ui");
    if (_tongue) return _tongue->get(flag, ctx, safe);
    if (getTextFallback) return getTextFallback(flag, ctx, safe);
    return flag;
}

void VxUIState::reloadUI() {
    if (auto old = std::exchange(_ui, nullptr)) {
        // The local pointer keeps the old layout alive between its removal and its destruction.
        remove(old, true);
        old->destroy();
    }
    makeRootUI();
    if (!_xml_id.empty()) traceLayoutNotLoaded(_xml_id);
    // Clearing both also cancels a scheduled reload when this is called directly.
    _reload = false;
    _reload_countdown = 0;
}

}  // namespace vx
