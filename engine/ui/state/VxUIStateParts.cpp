/*
 * Builds, feeds and tears down the root layout, tooltip manager and optional cursor that a UI
 * screen owns. createParts runs once to set everything up. Later, scheduleReload arms a countdown
 * that updateParts counts down until reloadUI is called, and reloadParts swaps in a new root
 * layout. Both loading paths fetch the document through layoutDocument and run the load inside
 * layoutStep, so a bad layout is traced and does not end the screen.
 */
#include "engine/ui/state/VxUIStateParts.h"

#include "engine/core/BaseScaleMode.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/game/VxState.h"
#include "engine/ui/cursor/VxUICursor.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/tooltip/VxUITooltipManager.h"
#include "engine/ui/util/UAssetPaths.h"

namespace vx {
namespace {

// The screen's layout document from the first of `folders` that holds it; a missing or
// malformed document is reported and gives none.
platform::XmlNode layoutDocument(const std::string& id, std::initializer_list<const char*> folders) {
    for (const char* folder : folders) {
        try {
            // A document that fails to parse does not end the search; the next folder is still
            // tried.
            if (auto document = U::xml(id, "xml", true, folder)) return document;
        } catch (const platform::XmlError& e) {
            trace("VxUIState: layout \"" + id + "\" could not be read: " + e.what());
        }
    }
    trace("VxUIState: layout \"" + id + "\" not found");
    return {};
}

}  // namespace

std::shared_ptr<IFireTongue> VxUIStateParts::static_tongue;

void VxUIStateParts::forceFocus(bool b, const std::shared_ptr<VxSprite>& thing) {
    // Passing false clears the focus whatever `thing` is.
    if (_ui) _ui->set_focus(b ? thing : nullptr);
}

void VxUIStateParts::onCursorEvent(const std::string&, const std::shared_ptr<VxSprite>&) {}

std::string VxUIStateParts::getText(const std::string& flag, const std::optional<std::string>& context,
                                    bool safe) const {
    const std::string ctx = context.value_or("ui");
    // The tongue wins over the fallback; with neither, the flag itself is returned, so an
    // untranslated text shows its key.
    if (_tongue) return _tongue->get(flag, ctx, safe);
    if (getTextFallback) return getTextFallback(flag, ctx, safe);
    return flag;
}

void VxUIStateParts::cleanup() {
    if (_ui) _ui->cleanup();
}

// A sideways cast: this class does not derive from VxState, so the concrete object must, or
// std::bad_cast is thrown.
VxState& VxUIStateParts::screen() { return dynamic_cast<VxState&>(*this); }

std::shared_ptr<VxUICursor> VxUIStateParts::createCursor() {
    // Weak, because the screen holds the cursor and a strong capture would keep both alive for
    // good.
    std::weak_ptr<VxUIStateParts> self = std::dynamic_pointer_cast<VxUIStateParts>(screen().shared_from_this());
    return VxSprite::create<VxUICursor>([self](const std::string& code, const std::shared_ptr<VxSprite>& widget) {
        if (auto parts = self.lock()) parts->onCursorEvent(code, widget);
    });
}

void VxUIStateParts::makeRootUI() {
    _ui = createUI({}, std::dynamic_pointer_cast<IEventGetter>(screen().shared_from_this()), {}, _tongue, "");
    screen().add(_ui);
}

void VxUIStateParts::createParts(std::weak_ptr<VxState> state, std::weak_ptr<VxState> subState) {
    // The layouts' fonts and sizes follow the tongue of the deepest open UI screen.
    VxUILayoutText::screenTongue() = [] {
        auto leaf = VxUI::getLeafUIState();
        return leaf ? leaf->get_tongue() : nullptr;
    };
    // Must come before makeRootUI, which hands _tongue to the new layout.
    if (static_tongue) _tongue = static_tongue;
    if (_makeCursor) cursor = createCursor();
    tooltips = std::make_shared<VxUITooltipManager>(std::move(state), std::move(subState));
    makeRootUI();
    if (getTextFallback) _ui->getTextFallback = getTextFallback;
    if (_xml_id.empty())
        _ui->load({});
    else if (auto document = layoutDocument(_xml_id, {"assets/xml/", ""}))
        layoutStep("stopped loading", [&] { _ui->load(document); });
    if (cursor) {
        screen().add(cursor);
        cursor->addWidgetsFromUI(*_ui);
        cursor->findVisibleLocation(0);
    }
    // The default tooltip style comes from the layout's "default:tooltip" definition.
    layoutStep("gave no default tooltip style", [&] { tooltips->init(); });
}

void VxUIStateParts::updateParts(double elapsed) {
    if (tooltips) tooltips->update(elapsed);
    // A countdown of 5 drops to 0 on the fifth call, which rebuilds once; a new resize in between
    // restarts the count.
    if (_reload && _reload_countdown > 0 && --_reload_countdown == 0) reloadUI();
}

void VxUIStateParts::scheduleReload(int width, int height, int countdown) {
    if (!reload_ui_on_resize) return;
    if (VxG::scaleMode) VxG::scaleMode->onMeasure(width, height);
    _reload_countdown = countdown;
    _reload = true;
}

void VxUIStateParts::reloadParts(bool loadEmpty) {
    // _ui is emptied before the teardown, so nothing reached from it finds the old layout there.
    if (auto old = std::exchange(_ui, nullptr)) {
        screen().remove(old, true);
        old->destroy();
    }
    makeRootUI();
    // The rebuild looks under the layout folder only.
    auto document = _xml_id.empty() ? platform::XmlNode() : layoutDocument(_xml_id, {"assets/xml/"});
    if (document || loadEmpty) layoutStep("stopped loading", [&] { _ui->load(document); });
    // Cleared here as well as by the countdown, so a direct reloadUI cancels a pending one.
    _reload = false;
    _reload_countdown = 0;
}

void VxUIStateParts::layoutStep(const std::string& failure, const std::function<void()>& step) {
    try {
        step();
    } catch (const std::runtime_error& e) {
        // The step stops at the fault; what it built before stays and the screen goes on.
        trace("VxUIState: layout \"" + _xml_id + "\" " + failure + ": " + e.what());
    }
}

void VxUIStateParts::destroyUI() {
    // The exchange makes a second call do nothing.
    if (auto ui = std::exchange(_ui, nullptr)) {
        ui->destroy();
        screen().remove(ui, true);
    }
}

void VxUIStateParts::destroyTooltips() {
    if (auto manager = std::exchange(tooltips, nullptr)) manager->destroy();
}

}  // namespace vx
