/*
 * Runs a debugger panel whose tools act on the game through the pointer. Stage listeners record
 * mouse and key state as events arrive; update() then lets the tools read it, advances the turn
 * counter and clears the flags that last one update. After the game has drawn, postDraw() runs the
 * tools' drawing and then frames the selected items. At most one tool is active, and switching
 * tools also decides whether the system cursor or the panel's own cursor sprite shows.
 */
#include "engine/debug/interaction/Interaction.h"

#include <cmath>

#include "engine/assets/VxSystemButton.h"
#include "engine/camera/VxCamera.h"
#include "engine/camera/VxObject.h"
#include "engine/core/BaseScaleMode.h"
#include "engine/core/DebugFrontEnds.h"
#include "engine/core/SignalFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/debug/DebuggerIcons.h"
#include "engine/debug/VxDebugger.h"
#include "engine/debug/interaction/tools/Eraser.h"
#include "engine/debug/interaction/tools/Mover.h"
#include "engine/debug/interaction/tools/Pointer.h"
#include "engine/debug/interaction/tools/Transform.h"
#include "engine/game/VxState.h"
#include "engine/game/VxSubState.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/sprite/VxSprite.h"
#include "engine/spriteutil/VxSpriteUtil.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IntMath.h"

namespace vx::debug {

Interaction::Interaction(std::shared_ptr<platform::Sprite> container)
    : Window("Tools", std::make_shared<GraphicInteractive>(), 40, 25, false), _container(container) {
    reposition(2, 100);
    // Must exist before the tools are added, because registerCustomCursor() attaches icons to it
    // and a tool's init() receives this panel.
    _customCursor = std::make_shared<platform::Sprite>();
    // The sprite follows the pointer, so it must not become the target of mouse events itself.
    _customCursor->setMouseEnabled(false);
    if (container) container->addChild(_customCursor);
    addTool(std::make_shared<Pointer>());
    addTool(std::make_shared<Mover>());
    addTool(std::make_shared<Eraser>());
    addTool(std::make_shared<Transform>());
    // The callbacks hold a plain this; their handles are kept in _signals and _listeners, which
    // destroy() clears.
    if (VxG::signals)
        _signals.push_back(VxG::signals->postDraw.addScoped(VxListener<>::method(this, &Interaction::postDraw)));
    if (VxG::debugger)
        _signals.push_back(VxG::debugger->visibilityChanged.addScoped(
            VxListener<>::method(this, &Interaction::handleDebuggerVisibilityChanged)));
    // The game's stage, whether or not the debugger's sprites are on it yet.
    if (auto* stage = VxG::get_stage()) attachToStage(*stage);
    if (container) {
        auto inDebugger = [this](platform::Event& e) { handleMouseInDebugger(e); };
        _listeners.push_back(container->listen(platform::MouseEvent::MOUSE_OVER, inDebugger));
        _listeners.push_back(container->listen(platform::MouseEvent::MOUSE_OUT, inDebugger));
    }
}

Interaction::~Interaction() = default;

// One handler serves both press and release, for the mouse as for the keys, and tells them apart
// by the event type.
void Interaction::attachToStage(platform::Stage& stage) {
    auto click = [this](platform::Event& e) { handleMouseClick(e); };
    auto key = [this](platform::Event& e) { handleKeyEvent(e); };
    _listeners.push_back(stage.listen(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event& e) {
        auto& m = static_cast<platform::MouseEvent&>(e);
        updateMouse(m.stageX, m.stageY);
    }));
    _listeners.push_back(stage.listen(platform::MouseEvent::MOUSE_DOWN, click));
    _listeners.push_back(stage.listen(platform::MouseEvent::MOUSE_UP, click));
    _listeners.push_back(stage.listen(platform::KeyboardEvent::KEY_DOWN, key));
    _listeners.push_back(stage.listen(platform::KeyboardEvent::KEY_UP, key));
}

// Gates updating, drawing and hover tracking. Clicks, keys and pointer moves are recorded even
// while this is false.
bool Interaction::isActive() const { return VxG::debugger && VxG::debugger->get_visible() && visible(); }

bool Interaction::keyPressed(int keyCode) const {
    // Looked up with find, so that asking about a key never pressed adds no entry; such a key
    // counts as up.
    auto it = _keysDown.find(keyCode);
    return it != _keysDown.end() && it->second;
}

bool Interaction::keyJustPressed(int keyCode) const {
    auto it = _keysUp.find(keyCode);
    return _turn - (it == _keysUp.end() ? 0 : it->second) == 1;
}

int Interaction::countToolsWithUIButton() const {
    int n = 0;
    for (const auto& tool : _tools)
        if (tool->button) ++n;
    return n;
}

void Interaction::addTool(std::shared_ptr<Tool> tool) {
    // Runs before the button is looked at, so a button that init() creates is still laid out
    // below.
    tool->init(this);
    _tools.push_back(tool);
    if (!tool->button) return;
    // The new tool is already in the list and counted, so n is at least 1 and rows is never 0.
    // Buttons fill two columns: the third gets rows 2 and column 3 / 2 = 1, so x = 10 and y = 40;
    // the fourth gets column 2, so x = 35 in the same row.
    const int n = countToolsWithUIButton();
    const int rows = (n + 1) / 2;
    const int column = n / rows;
    tool->button->setX(column * 25 - 15);
    tool->button->setY(rows * 20);
    addChild(tool->button);
    // Three buttons give 2 * 25 + 10 = 60 by 2 * 25 + 10 = 60, and the fourth fits without growth.
    resize(std::min(n, 2) * 25 + 10, rows * 25 + 10);
}

void Interaction::update() {
    if (!isActive()) return;
    updateCustomCursors();
    for (const auto& tool : _tools) tool->update();
    // Turns count active updates only, so the counter stands still while the panel or the debugger
    // is hidden.
    _turn++;
    // Cleared after the tools have run, so that each of them sees the same press or release in
    // this update.
    pointerJustPressed = pointerJustReleased = false;
}

void Interaction::postDraw() {
    if (!isActive()) return;
    for (const auto& tool : _tools) tool->draw();
    if (shouldDrawItemsSelection) drawItemsSelection();
}

// Gives null unless blitting is in use. Every call clears the shared canvas, so shapes drawn on it
// earlier are lost; fetch it once per drawing pass.
platform::Graphics* Interaction::getDebugGraphics() {
    if (!VxG::renderBlit) return nullptr;
    auto& graphics = VxSpriteUtil::flashGfx();
    graphics.clear();
    return &graphics;
}

void Interaction::drawItemsSelection() {
    auto* graphics = getDebugGraphics();
    if (!graphics || !selectedItems->members || !VxG::camera) return;
    const auto& scroll = VxG::camera->scroll;
    for (const auto& member : *selectedItems->members) {
        auto object = std::dynamic_pointer_cast<VxObject>(member);
        // The cast drops members that have no position or size, and off-screen objects get no
        // frame.
        if (!object || !object->scrollFactor || !object->isOnScreen()) continue;
        graphics->lineStyle(0.9, 0xFF0000);
        // World position minus camera scroll: an object at x = 500 with a scroll of 420 is framed
        // at 80.
        graphics->drawRect(object->x - scroll.x, object->y - scroll.y, object->get_width(), object->get_height());
    }
    // The frames stay on the canvas: cameras here draw through their display list, not a buffer.
}

void Interaction::handleMouseClick(platform::Event& event) {
    const bool down = event.type() == platform::MouseEvent::MOUSE_DOWN;
    // Only presses on the debugger are ignored. Releases always pass, so a drag that ends over a
    // debugger window still resets pointerPressed.
    if (down && belongsToDebugger(dynamic_cast<platform::DisplayObject*>(event.target()))) return;
    pointerJustPressed = down;
    pointerJustReleased = event.type() == platform::MouseEvent::MOUSE_UP;
    pointerPressed = down;
}

// Climbs from the object through its parents. A null object, which is also what the cast of a
// target that is no display object yields, counts as outside.
bool Interaction::belongsToDebugger(const platform::DisplayObject* object) {
    for (; object; object = object->parent())
        if (dynamic_cast<const VxDebugger*>(object)) return true;
    return false;
}

void Interaction::handleMouseInDebugger(platform::Event& event) {
    if (!isActive()) return;
    // While this flag is set, updateCustomCursors() gives the system cursor back, so the
    // debugger's own windows are used with the normal pointer.
    if (event.type() == platform::MouseEvent::MOUSE_OVER) _debuggerInteraction = true;
    if (event.type() == platform::MouseEvent::MOUSE_OUT) _debuggerInteraction = false;
    event.stopPropagation();
}

void Interaction::handleKeyEvent(platform::Event& event) {
    const int code = static_cast<platform::KeyboardEvent&>(event).keyCode;
    if (event.type() == platform::KeyboardEvent::KEY_DOWN) {
        // Repeated key-down events while a key is held just store true again.
        _keysDown[code] = true;
    } else {
        _keysDown[code] = false;
        _keysUp[code] = _turn;
    }
}

void Interaction::updateMouse(double stageX, double stageY) {
    platform::Point offset;
    if (activeTool && activeTool->cursor && VxG::scaleMode) {
        // Half the icon's size, reduced by the game's scale: a 16 pixel wide cursor at scale 2
        // shifts by 16 / 2 / 2 = 4.
        offset = {activeTool->cursor->width() / VxG::scaleMode->scale->x() / 2,
                  activeTool->cursor->height() / VxG::scaleMode->scale->y() / 2};
    }
    _customCursor->setX(stageX + offset.x);
    _customCursor->setY(stageY + offset.y);
    _vxPointer.setGlobalScreenPositionUnsafe(stageX, stageY);
    // The tools' pointer carries the same shift as the cursor sprite, while _vxPointer keeps the
    // unshifted position.
    vxPointer = {_vxPointer.x + offset.x, _vxPointer.y + offset.y};
}

// The name is the key by which updateCustomCursors() picks the icon. It starts hidden, and a null
// icon registers nothing.
void Interaction::registerCustomCursor(const std::string& name, std::shared_ptr<platform::BitmapData> icon) {
    if (!icon) return;
    auto holder = std::make_shared<platform::Sprite>();
    holder->setName(name);
    holder->setVisible(false);
    holder->addChild(std::make_shared<platform::Bitmap>(std::move(icon)));
    _customCursor->addChild(holder);
}

void Interaction::updateCustomCursors() {
    if (!activeTool || _debuggerInteraction || !activeTool->cursor) {
        if (VxG::mouse) VxG::mouse->set_useSystemCursor(true);
        return;
    }
    // A tool may choose among several icons through cursorInUse; when that is empty, its own name
    // is used. A name that was never registered hides all icons.
    const std::string name = activeTool->cursorInUse.empty() ? activeTool->getName() : activeTool->cursorInUse;
    for (const auto& child : _customCursor->children()) child->setVisible(child->name() == name);
    // Checked on every update, so a mouse made visible in the meantime is hidden again.
    if (VxG::mouse && VxG::mouse->get_visible()) VxG::mouse->set_visible(false);
}

void Interaction::setActiveTool(Tool* tool) {
    if (activeTool) {
        activeTool->deactivate();
        // An idle tool's button is toggled on and the active tool's is toggled off.
        if (activeTool->button) activeTool->button->set_toggled(true);
    }
    // Choosing the tool that is already active switches it off. The comparison has to come before
    // activeTool is overwritten.
    if (tool == activeTool) tool = nullptr;
    activeTool = tool;
    if (tool) {
        setSystemCursorVisibility(false);
        if (tool->button) tool->button->set_toggled(false);
        // Called once activeTool is set, so the tool already finds itself active. The cursor is
        // updated afterwards and picks up a cursorInUse set during activation.
        tool->activate();
        updateCustomCursors();
    } else {
        setSystemCursorVisibility(true);
    }
    // Evaluated last, because it has to reflect the new tool: the game's mouse is enabled only
    // while the panel is not in use.
    if (VxG::mouse) VxG::mouse->enabled = !isInUse();
}

void Interaction::setSystemCursorVisibility(bool show) {
    if (VxG::mouse) VxG::mouse->set_useSystemCursor(show);
    _customCursor->setVisible(!show);
}

// Unlike setSystemCursorVisibility(), this turns the system cursor off in both cases. Hiding also
// hides each icon, so a later show stays blank until updateCustomCursors() picks one.
void Interaction::setToolsCursorVisibility(bool show) {
    if (VxG::mouse) VxG::mouse->set_useSystemCursor(false);
    _customCursor->setVisible(show);
    if (!show)
        for (const auto& child : _customCursor->children()) child->setVisible(false);
}

// Taken when the debugger appears, and put back when the debugger or this panel is hidden.
void Interaction::saveSystemCursorInfo() {
    if (!VxG::mouse) return;
    _wasMouseVisible = VxG::mouse->get_visible();
    _wasUsingSystemCursor = VxG::mouse->get_useSystemCursor();
}

void Interaction::restoreSystemCursor() {
    if (VxG::mouse) {
        VxG::mouse->set_useSystemCursor(_wasUsingSystemCursor);
        VxG::mouse->set_visible(_wasMouseVisible);
    }
    _customCursor->setVisible(false);
}

void Interaction::handleDebuggerVisibilityChanged() {
    if (VxG::debugger && VxG::debugger->get_visible())
        saveSystemCursorInfo();
    else
        restoreSystemCursor();
}

void Interaction::toggleVisible() {
    Window::toggleVisible();
    if (!visible()) {
        // Has to precede the restore: dropping the tool switches the system cursor on, and the
        // saved settings must have the last word.
        setActiveTool(nullptr);
        restoreSystemCursor();
    }
}

// Appends to items without clearing it. The state's own matches come first, then those of its
// substate, down the whole chain.
void Interaction::findItemsWithinState(std::vector<std::shared_ptr<VxBasic>>& items,
                                       const std::shared_ptr<VxState>& state, const VxRect& area) {
    if (!state) return;
    findItemsWithinArea(items, *state, area);
    if (state->subState) findItemsWithinState(items, state->subState, area);
}

void Interaction::findItemsWithinArea(std::vector<std::shared_ptr<VxBasic>>& items, const VxGroupBase& members,
                                      const VxRect& area) {
    // Walks from the last slot to the first, so later members are found first. Slots may be empty.
    for (int32_t i = members.slotCount() - 1; i >= 0; --i) {
        auto member = members.slotAt(i);
        // A hidden or non-existing group is skipped here together with everything in it.
        if (!member || !member->visible || !member->exists) continue;
        // Groups are opened rather than collected, so the result holds sprites only.
        if (auto group = VxGroupBase::resolveGroup(member)) {
            findItemsWithinArea(items, *group, area);
        } else if (auto sprite = std::dynamic_pointer_cast<VxSprite>(member)) {
            auto hitbox = sprite->getHitbox();
            // The comparisons are strict, so touching edges do not overlap: an area from 0 to 10
            // misses a hitbox that starts at 10. An area of zero size still hits a sprite that
            // surrounds it, which makes a single point usable.
            const bool overlaps = area.x < hitbox->x + hitbox->width && hitbox->x < area.x + area.width &&
                                  area.y < hitbox->y + hitbox->height && hitbox->y < area.y + area.height;
            // Handed back only after the last read of its fields.
            hitbox->putWeak();
            if (overlaps) items.push_back(member);
        }
    }
}

void Interaction::destroy() {
    // Callbacks go first, so that no event can reach a tool that is being destroyed.
    _signals.clear();
    _listeners.clear();
    // Off the display list but kept, so that a destroyed panel stays safe to call.
    if (auto* p = _customCursor->parent()) p->removeChild(_customCursor.get());
    for (const auto& tool : _tools) tool->destroy();
    _tools.clear();
    // A plain pointer into the list just cleared, so it must not outlive it.
    activeTool = nullptr;
    if (selectedItems) selectedItems->destroy();
    _keysDown.clear();
    _keysUp.clear();
}

}  // namespace vx::debug
