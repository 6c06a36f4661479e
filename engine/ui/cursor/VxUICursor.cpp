/*
 * Moves a pointer sprite over lists of widgets by keyboard, gamepad or mouse. Each update looks
 * for a gamepad if there is none, follows a mouse that has moved, and then reads the bindings,
 * whose moves change the location. _updateCursor turns the location into a position on the screen
 * by anchoring the sprite to the widget and mirroring it past a screen edge. The current list is
 * shared between _lists and _widgets, so both must be kept in step.
 */
#include "engine/ui/cursor/VxUICursor.h"

#include <algorithm>

#include "engine/core/VxG.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/ui/cursor/VxBaseMultiInput.h"
#include "engine/ui/cursor/VxUIMouse.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUICheckBox.h"

namespace vx {

namespace {
// Chosen by the game height when the cursor is made: 400 gives the big image, 399 the small one.
VxGraphicAsset fingerImage() { return VxG::height >= 400 ? VxUIAssets::IMG_FINGER_BIG : VxUIAssets::IMG_FINGER_SMALL; }
}  // namespace

VxUICursor::VxUICursor(Callback callback, int inputMethod, int defaultKeys, std::optional<VxGraphicAsset> image)
    : VxUISprite(0, 0, image ? std::move(image) : std::optional<VxGraphicAsset>(fingerImage())),
      callback(std::move(callback)),
      inputMethod(inputMethod),
      defaultKeys_(defaultKeys) {
    // The first list and _widgets hold the same vector, so a widget added through one is seen
    // through the other.
    _lists.push_back({0, 0, 0, 0, std::make_shared<std::vector<Widget>>()});
    _widgets = _lists.front().widgets;
    anchor = std::make_shared<Anchor>(-2, 0, Anchor::LEFT, Anchor::CENTER, Anchor::RIGHT, Anchor::CENTER);
}

void VxUICursor::postConstruct() {
    VxUISprite::postConstruct();
    setDefaultKeys(defaultKeys_);
    scrollFactor->set(0, 0);
    installMouse();
}

// Reuses a UI mouse already installed; otherwise replaces the engine mouse with one.
void VxUICursor::installMouse() {
    if (!VxG::mouse) return;
    if (auto installed = std::dynamic_pointer_cast<VxUIMouse>(VxG::mouse)) {
        _newMouse = installed;
        return;
    }
    // The new mouse takes over the old one's cursor container, so the old mouse must still be
    // installed when this line reads it.
    _newMouse = std::make_shared<VxUIMouse>(VxG::mouse->cursorContainer);
    VxG::set_mouse(_newMouse);
}

void VxUICursor::update(double elapsed) {
    if (!_gamepad)
        if (auto pad = getGamepad(false)) set_gamepad(pad);
    // Only a mouse that has moved sets the location, so a resting mouse does not undo moves made
    // by keys. Visibility is restored after the jump, which keeps mouse movement from showing or
    // hiding the cursor.
    if (VxG::mouse && (lastMouseX != VxG::mouse->x || lastMouseY != VxG::mouse->y)) {
        const bool wasVisible = visible;
        jumpToXY(VxG::mouse->x, VxG::mouse->y);
        visible = wasVisible;
        lastMouseX = VxG::mouse->x;
        lastMouseY = VxG::mouse->y;
    }
    _checkKeys();
    _clickTime += elapsed;
    VxUISprite::update(elapsed);
}

// Each direction moves at most once per call, even if several of its bindings were just pressed,
// but two directions may both move. Click keys are checked last, after the moves.
void VxUICursor::_checkKeys() {
    const int rememberedLocation = location;
    const bool wasVisible = visible;
    struct Move {
        Bindings* list;
        int x, y;
    };
    for (const Move& move : {Move{&keysUp, 0, -1}, Move{&keysDown, 0, 1}, Move{&keysLeft, -1, 0}, Move{&keysRight, 1, 0}})
        for (const auto& binding : *move.list)
            if (binding->justPressed()) {
                _doInput(move.x, move.y);
                break;
            }
    // The first move after the cursor was hidden only shows it where it was.
    if (!wasVisible && visible && rememberedLocation != -1) {
        // The list may have shrunk: a remembered location of 5 with 3 widgets becomes 2. With no
        // widgets it becomes -1, which makes _updateCursor hide the cursor.
        location = std::min(rememberedLocation, static_cast<int>(_widgets ? _widgets->size() : 0) - 1);
        _updateCursor();
    }
    _checkClickKeys();
}

void VxUICursor::_updateCursor() {
    if (listIndex >= 0 && listIndex < static_cast<int>(_lists.size())) _widgets = _lists[listIndex].widgets;
    if (location < 0 || _lists.empty() || !_widgets) {
        set_visible(false);
        return;
    }
    active = true;
    set_visible(true);
    if (location >= static_cast<int>(_widgets->size())) return;
    const Widget& widget = (*_widgets)[location];
    if (!widget) return;
    // Copying the widget's scroll factor makes the cursor scroll along with it.
    if (widget->scrollFactor) scrollFactor->set(widget->scrollFactor->x(), widget->scrollFactor->y());
    VxObject* target = widget.get();
    // For a check box the cursor points at the box itself and not at the whole widget.
    if (auto* checkBox = dynamic_cast<VxUICheckBox*>(widget.get()); checkBox && checkBox->box)
        target = checkBox->box.get();
    anchor->anchorThing(*this, *target);

    bool mirroredX = false, mirroredY = false;
    // The edge tests read the position that anchorThing has just set, so they must follow it. The
    // vertical test comes after any horizontal flip and sees the position that flip produced.
    if (x < 0) {
        _flipAnchor(Anchor::LEFT, *target);
        mirroredX = true;
    } else if (x > VxG::width + get_width()) {
        _flipAnchor(Anchor::RIGHT, *target);
        mirroredX = true;
    }
    if (y < 0) {
        _flipAnchor(Anchor::TOP, *target);
        mirroredY = true;
    } else if (y > VxG::height + get_height()) {
        _flipAnchor(Anchor::BOTTOM, *target);
        mirroredY = true;
    }
    flipX = mirroredX;
    flipY = mirroredY;
}

// Places the pointer with a horizontally mirrored copy of the anchor when the anchor's side
// on that axis is the edge that was crossed.
void VxUICursor::_flipAnchor(const std::string& side, VxObject& target) {
    std::shared_ptr<Anchor>* slot = nullptr;
    const bool horizontal = side == Anchor::LEFT || side == Anchor::RIGHT;
    const std::string& anchorSide = horizontal ? anchor->x->side : anchor->y->side;
    // An anchor that is not on the crossed side is left alone, since mirroring it would not help
    // there.
    if (anchorSide != side) return;
    if (side == Anchor::LEFT) slot = &_leftAnchor;
    else if (side == Anchor::RIGHT) slot = &_rightAnchor;
    else if (side == Anchor::TOP) slot = &_topAnchor;
    else if (side == Anchor::BOTTOM) slot = &_bottomAnchor;
    if (!slot) return;
    *slot = anchor->getFlipped(true, false, *slot);
    (*slot)->anchorThing(*this, target);
}

bool VxUICursor::set_visible(bool value) { return VxUISprite::set_visible(value); }

void VxUICursor::destroy() {
    VxUISprite::destroy();
    if (VxG::mouse == _newMouse) _newMouse = nullptr;
    _clearKeys();
    if (anchor) anchor->destroy();
    anchor = nullptr;
    // The vectors are shared, so clearing them empties the lists for any other holder as well; the
    // widgets themselves are not destroyed here.
    for (auto& list : _lists)
        if (list.widgets) list.widgets->clear();
    _lists.clear();
    _widgets = nullptr;
}

}  // namespace vx
