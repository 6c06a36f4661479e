/*
 * Ties a tool to its panel: init stores the panel, a click on the button passes the tool to
 * setActiveTool, and a cursor image is registered there under the tool's name.
 */
#include "engine/debug/interaction/Tool.h"

#include "engine/assets/VxSystemButton.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/interaction/Interaction.h"

namespace vx::debug {

// The button may outlive the tool on the panel: it stops calling the tool.
Tool::~Tool() {
    if (!button) return;
    Tooltip::remove(button);
    button->destroy();
}

Tool* Tool::init(Interaction* brain) {
    _brain = brain;
    return this;
}

bool Tool::isActive() const { return _brain && _brain->activeTool == this && _brain->visible(); }

// Reads _name and _shortcut at once, so init sets them first: Mover's tooltip becomes "Mover
// (Shift)".
void Tool::setButton(std::shared_ptr<platform::BitmapData> icon) {
    button = std::make_shared<VxSystemButton>(std::move(icon), [this] { onButtonClicked(); }, true);
    button->set_toggled(true);
    Tooltip::add(button, _shortcut ? _name + " (" + *_shortcut + ")" : _name);
}

void Tool::setCursor(std::shared_ptr<platform::BitmapData> icon) {
    cursor = icon;
    if (_brain) _brain->registerCustomCursor(_name, std::move(icon));
}

void Tool::onButtonClicked() {
    if (_brain) _brain->setActiveTool(this);
}

}  // namespace vx::debug
