/*
 * Supplies the UI parts of a screen to a class that is also a VxState, which it reaches through
 * screen(). The host drives it: createParts first, updateParts on each update, and destroyUI and
 * destroyTooltips at the end. scheduleReload only sets a countdown; updateParts runs it down and
 * then calls reloadParts through reloadUI or leaves the layout as it is until then.
 */
#include "engine/ui/VxUIStateParts.h"

#include "engine/core/BaseScaleMode.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/core/VxState.h"
#include "engine/ui/VxUI.h"
#include "engine/ui/VxUICursor.h"
#include "engine/ui/VxUITooltipManager.h"

namespace vx {
namespace {

void traceLayoutNotLoaded(const std::string& id) {
    trace("VxUIState: layout \"" + id + "\" is not loaded: layout documents are not loaded yet");
}

}  // namespace

std::shared_ptr<IFireTongue> VxUIStateParts::static_tongue;

void VxUIStateParts::forceFocus(bool b, const std::shared_ptr<VxSprite>& thing) {
    if (_ui) _ui->set_focus(b ? thing : nullptr);
}

void VxUIStateParts::onCursorEvent(const std::string&, const std::shared_ptr<VxSprite>&) {}

std::string VxUIStateParts::getText(const std::string& flag, const std::optional<std::string>& context,
                                    bool safe) const {
    const std::string ctx = context.value_or("ui");
    if (_tongue) return _tongue->get(flag, ctx, safe);
    if (getTextFallback) return getTextFallback(flag, ctx, safe);
    return flag;
}

void VxUIStateParts::cleanup() {
    if (_ui) _ui->cleanup();
}

// A cast across to the other base: it throws std::bad_cast when the object is not a VxState, and
// does not work before the whole object is constructed.
VxState& VxUIStateParts::screen() { return dynamic_cast<VxState&>(*this); }

std::shared_ptr<VxUICursor> VxUIStateParts::createCursor() {
    // Held weakly because the cursor belongs to these parts; events that come after the screen is
    // gone are dropped.
    std::weak_ptr<VxUIStateParts> self = std::dynamic_pointer_cast<VxUIStateParts>(screen().shared_from_this());
    return std::make_shared<VxUICursor>([self](const std::string& code, const std::shared_ptr<VxSprite>& widget) {
        if (auto parts = self.lock()) parts->onCursorEvent(code, widget);
    });
}

void VxUIStateParts::makeRootUI() {
    // A host that is not an IEventGetter gives a null getter here, and its layout then has nowhere
    // to forward events.
    _ui = createUI({}, std::dynamic_pointer_cast<IEventGetter>(screen().shared_from_this()), {}, _tongue, "");
    screen().add(_ui);
}

void VxUIStateParts::createParts(std::weak_ptr<VxState> state, std::weak_ptr<VxState> subState) {
    // The layouts' fonts and sizes follow the tongue of the deepest open UI screen.
    VxUILayoutText::screenTongue() = [] {
        // Looked up at each call and capturing nothing, so the function may outlive this screen;
        // it gives null when no UI screen is open.
        auto leaf = VxUI::getLeafUIState();
        return leaf ? leaf->get_tongue() : nullptr;
    };
    // The tongue has to be settled before makeRootUI, which passes it to the layout.
    if (static_tongue) _tongue = static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = std::make_shared<VxUITooltipManager>(std::move(state), std::move(subState));
    makeRootUI();
    if (getTextFallback) _ui->getTextFallback = getTextFallback;
    if (_xml_id.empty())
        _ui->load({});
    else
        traceLayoutNotLoaded(_xml_id);
    if (cursor) {
        screen().add(cursor);
        // Collected after the load, since the cursor lists the widgets present at this moment.
        cursor->addWidgetsFromUI(*_ui);
        cursor->findVisibleLocation(0);
    }
    tooltips->init();
}

void VxUIStateParts::updateParts(double elapsed) {
    if (tooltips) tooltips->update(elapsed);
    // A countdown of 3 goes 2, 1, 0 over three updates and reloads on the third; one that starts
    // at 0 or below does not trigger.
    if (_reload && _reload_countdown > 0 && --_reload_countdown == 0) reloadUI();
}

// A further call before the reload restarts the countdown, so a run of resizes ends in one reload.
void VxUIStateParts::scheduleReload(int width, int height, int countdown) {
    if (!reload_ui_on_resize) return;
    if (VxG::scaleMode) VxG::scaleMode->onMeasure(width, height);
    _reload_countdown = countdown;
    _reload = true;
}

// loadEmpty matters only without a layout id: it decides whether the new layout goes through load,
// and so sends its "finish_load" again.
void VxUIStateParts::reloadParts(bool loadEmpty) {
    if (auto old = std::exchange(_ui, nullptr)) {
        screen().remove(old, true);
        old->destroy();
    }
    makeRootUI();
    if (!_xml_id.empty())
        traceLayoutNotLoaded(_xml_id);
    else if (loadEmpty)
        _ui->load({});
    _reload = false;
    _reload_countdown = 0;
}

void VxUIStateParts::destroyUI() {
    // Emptied first, so updates and focus calls made during the teardown find no layout.
    if (auto ui = std::exchange(_ui, nullptr)) {
        ui->destroy();
        screen().remove(ui, true);
    }
}

void VxUIStateParts::destroyTooltips() {
    if (auto manager = std::exchange(tooltips, nullptr)) manager->destroy();
}

}  // namespace vx
