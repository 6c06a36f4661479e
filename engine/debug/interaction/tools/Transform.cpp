/*
 * Rotates and scales one sprite through four handles on its padded outline. The target is chosen
 * on activation and held weakly; each update locks it, places the outline and handles, tests the
 * pointer against them and then runs the action in progress. An action begins with a press on a
 * handle, measures from the values stored at that moment and ends on release. Handles, outline and
 * _mouseCursor are in screen coordinates, that is, world position less camera scroll.
 */
#include "engine/debug/interaction/tools/Transform.h"

#include <cmath>

#include "engine/camera/VxCamera.h"
#include "engine/core/DebugFrontEnds.h"
#include "engine/core/SignalFrontEnd.h"
#include "engine/core/VxG.h"
#include "engine/debug/DebuggerIcons.h"
#include "engine/debug/TooltipOverlay.h"
#include "engine/debug/interaction/Interaction.h"
#include "engine/math/VxAngle.h"
#include "engine/math/VxMath.h"
#include "engine/sprite/VxSprite.h"
#include "platform/graphics/Graphics.h"
#include "platform/runtime/NumberText.h"

namespace vx::debug {

namespace {

constexpr double kDegToRad = 3.141592653589793 / 180;

// Without a camera the scroll is zero, so world and screen coordinates coincide.
platform::Point cameraScroll() { return VxG::camera ? VxG::camera->scroll : platform::Point{}; }

constexpr uint32_t kOutlineColor = 0xFFFF00FF;

void outlineStyle(platform::Graphics& graphics) {
    graphics.lineStyle(0.9, kOutlineColor, 1, false, platform::LineScaleMode::NORMAL, platform::CapsStyle::SQUARE);
}

}  // namespace

Tool* Transform::init(Interaction* brain) {
    Tool::init(brain);
    _name = "Transform";
    setButton(std::make_shared<GraphicTransformTool>());
    setCursor(std::make_shared<GraphicTransformCursorDefault>());
    _brain->registerCustomCursor(CURSOR_ROTATE, std::make_shared<GraphicTransformCursorRotate>());
    _brain->registerCustomCursor(CURSOR_SCALE_X, std::make_shared<GraphicTransformCursorScaleX>());
    _brain->registerCustomCursor(CURSOR_SCALE_Y, std::make_shared<GraphicTransformCursorScaleY>());
    _brain->registerCustomCursor(CURSOR_SCALE_XY, std::make_shared<GraphicTransformCursorScaleXY>());
    // This tooltip is given no object; showTooltip and stopAction place, show and hide it.
    _tooltip = Tooltip::add(nullptr, "");
    _tooltip->textField()->setWordWrap(false);
    stopAction();
    if (VxG::signals)
        _stateSwitch = VxG::signals->preStateSwitch.addScoped(VxListener<>::keyed(this, [this] { _target.reset(); }));
    return this;
}

// The target is settled here: a later change of the selection has no effect until the next
// activation. With an empty selection it returns early and the panel's own selection frames stay
// on.
void Transform::activate() {
    _target.reset();
    auto& members = _brain->selectedItems->members;
    if (!members || members->empty()) return;
    for (const auto& member : *members) {
        auto object = std::dynamic_pointer_cast<VxObject>(member);
        if (!object || !object->scrollFactor || !object->isOnScreen()) continue;
        _target = std::dynamic_pointer_cast<VxSprite>(member);
        break;
    }
    _brain->shouldDrawItemsSelection = false;
}

void Transform::deactivate() { _brain->shouldDrawItemsSelection = true; }

void Transform::update() {
    if (!isActive()) return;
    // Held strongly for this update, so the helpers below can use _current without checks, and
    // released at the end so the tool doesn't keep the sprite alive.
    _current = _target.lock();
    if (!_current) return;
    const platform::Point scroll = cameraScroll();
    _mouseCursor = {_brain->vxPointer.x - scroll.x, _brain->vxPointer.y - scroll.y};
    // The order matters: the handles are computed from the area, and the hit test needs this
    // frame's handles.
    updateTargetArea();
    updateMarkersPosition();
    handleInteractionsWithMarkersUI();
    if (_actionHappening) updateAction();
    _current.reset();
}

void Transform::updateAction() {
    if (_actionMarker == MARKER_ROTATE)
        updateRotateAction();
    else if (_actionMarker >= MARKER_SCALE_X && _actionMarker <= MARKER_SCALE_Y)
        updateScaleAction();
    // Tested after the update, so the pointer's position on the release frame still counts.
    if (_brain->pointerJustReleased) stopAction();
}

void Transform::draw() {
    auto* graphics = Interaction::getDebugGraphics();
    if (!graphics || _target.expired() || !isActive()) return;
    drawTargetAreaOutline(*graphics);
    drawMarkers(*graphics);
}

void Transform::drawTargetAreaOutline(platform::Graphics& graphics) const {
    outlineStyle(graphics);
    graphics.moveTo(_markers[0].x, _markers[0].y);
    // The handles are stored clockwise from the top left, so joining them in order draws the
    // outline.
    for (const auto& marker : _markers) graphics.lineTo(marker.x, marker.y);
    graphics.lineTo(_markers[0].x, _markers[0].y);
}

void Transform::drawMarkers(platform::Graphics& graphics) const {
    outlineStyle(graphics);
    graphics.beginFill(kOutlineColor);
    graphics.drawCircle(_markers[MARKER_ROTATE].x, _markers[MARKER_ROTATE].y, 2.7);
    for (int i = MARKER_SCALE_X; i <= MARKER_SCALE_Y; ++i)
        graphics.drawRect(_markers[i].x - MARKER_SIZE / 2, _markers[i].y - MARKER_SIZE / 2, MARKER_SIZE, MARKER_SIZE);
    graphics.endFill();
}

void Transform::updateTargetArea() {
    if (!_current) {
        _targetArea = VxRect();
        return;
    }
    const platform::Point scroll = cameraScroll();
    _targetArea = VxRect(_current->x - scroll.x, _current->y - scroll.y, _current->get_width(), _current->get_height());
}

void Transform::updateMarkersPosition() {
    const double x = _targetArea.x, y = _targetArea.y, w = _targetArea.width, h = _targetArea.height;
    const double p = OUTLINE_PADDING;
    // A 32 by 16 area at (100, 50) with padding 5 gives corners (95, 45), (137, 45), (137, 71) and
    // (95, 71).
    _markers = {{{x - p, y - p}, {x + w + p, y - p}, {x + w + p, y + h + p}, {x - p, y + h + p}}};
    if (!(_current->angle == 0)) updateMarkersRotation(w + 2 * p, h + 2 * p);
}

// Takes the padded size, since it finds the centre from the padded top-left corner: 95 + 42 / 2 =
// 116, also the centre of the unpadded area. The centre is computed before the loop because the
// loop overwrites that corner.
void Transform::updateMarkersRotation(double width, double height) {
    const platform::Point centre{_markers[0].x + width / 2, _markers[0].y + height / 2};
    const double theta = kDegToRad * _current->angle;
    const double c = VxMath::fastCos(theta), s = VxMath::fastSin(theta);
    for (auto& marker : _markers) {
        // With y pointing down, a positive angle turns clockwise: at 90 degrees an offset of (-21,
        // -13) becomes about (13, -21).
        const double dx = marker.x - centre.x, dy = marker.y - centre.y;
        marker = {centre.x + dx * c - dy * s, centre.y + dx * s + dy * c};
    }
}

void Transform::handleInteractionsWithMarkersUI() {
    // During an action the hit test is skipped, so the cursor stays the same even when the pointer
    // leaves the handle.
    if (_actionHappening) return;
    std::string name;
    for (int i = 0; i < 4; ++i) {
        const double dx = _mouseCursor.x - _markers[i].x, dy = _mouseCursor.y - _markers[i].y;
        if (std::sqrt(dx * dx + dy * dy) > MARKER_INTERACTION_DISTANCE) continue;
        name = getCursorNameByMarker(i);
        if (_brain->pointerJustPressed) {
            startAction(i);
            break;
        }
    }
    if (name.empty())
        useDefaultCursor();
    else
        setCursorInUse(name);
}

// Stores the starting pointer, angle and scale that the rotate and scale updates measure from. It
// needs _current, so it runs within update.
void Transform::startAction(int marker) {
    if (_actionHappening) return;
    _actionMarker = marker;
    _actionHappening = true;
    const platform::Point scroll = cameraScroll();
    _actionStartPoint = {_brain->vxPointer.x - scroll.x, _brain->vxPointer.y - scroll.y};
    _actionTargetStartAngle = VxAngle::angleBetweenPoint(*_current, *VxPoint::weak(_markers[0].x, _markers[0].y), true);
    _actionTargetStartScale = {_current->scale->x(), _current->scale->y()};
}

void Transform::updateRotateAction() {
    // In degrees: a pointer direction of -90 with a starting direction of -135 gives 45.
    const double angle =
        VxAngle::angleBetweenPoint(*_current, *VxPoint::weak(_brain->vxPointer.x, _brain->vxPointer.y), true) -
        _actionTargetStartAngle;
    _current->set_angle(angle);
    showTooltip("deg: " + formatFloat(angle) + "\nrad: " + formatFloat(kDegToRad * angle));
}

void Transform::updateScaleActionDirection() {
    _actionScaleDirection.x = _mouseCursor.x - _actionStartPoint.x >= 0 ? 1 : -1;
    _actionScaleDirection.y = _mouseCursor.y - _actionStartPoint.y >= 0 ? 1 : -1;
}

void Transform::updateScaleAction() {
    updateScaleActionDirection();
    double sx = _current->scale->x(), sy = _current->scale->y();
    // The change is measured from the press, not from the last frame, so it doesn't pile up. Ten
    // pixels make one unit of scale: from scale 1, moving 20 right gives 3 and moving 5 left gives
    // 0.5.
    if (_actionMarker == MARKER_SCALE_X || _actionMarker == MARKER_SCALE_XY)
        sx = std::fabs(_mouseCursor.x - _actionStartPoint.x) * _actionScaleDirection.x / RESIZE_STEP +
             _actionTargetStartScale.x;
    if (_actionMarker == MARKER_SCALE_Y || _actionMarker == MARKER_SCALE_XY)
        sy = std::fabs(_mouseCursor.y - _actionStartPoint.y) * _actionScaleDirection.y / RESIZE_STEP +
             _actionTargetStartScale.y;
    _current->scale->set(sx, sy);
    _current->updateHitbox();
    // Set after updateHitbox, so the origin ends at the frame's centre whatever that call does to
    // it.
    _current->origin->set(_current->frameWidth / 2.0, _current->frameHeight / 2.0);
    showTooltip("w: " + formatFloat(_current->get_width()) + "\nh: " + formatFloat(_current->get_height()));
}

void Transform::stopAction() {
    _actionHappening = false;
    _actionMarker = -1;
    if (_tooltip) _tooltip->setVisible(false);
}

void Transform::showTooltip(const std::string& text) {
    if (!_tooltip->visible()) _tooltip->setVisible(true);
    const platform::Point scroll = cameraScroll();
    _tooltip->setX(_current->x - scroll.x);
    _tooltip->setY(_current->y - scroll.y);
    _tooltip->setText(text);
}

std::string Transform::getCursorNameByMarker(int marker) {
    switch (marker) {
        case MARKER_ROTATE: return CURSOR_ROTATE;
        case MARKER_SCALE_X: return CURSOR_SCALE_X;
        case MARKER_SCALE_XY: return CURSOR_SCALE_XY;
        case MARKER_SCALE_Y: return CURSOR_SCALE_Y;
        // An empty name makes the caller fall back to the default cursor.
        default: return "";
    }
}

std::string Transform::formatFloat(double value) {
    // Three decimals without a debugger: 0.78539 becomes 0.785.
    const int precision = VxG::debugger ? VxG::debugger->get_precision() : 3;
    return platform::numberText(VxMath::roundDecimal(value, precision));
}

}  // namespace vx::debug
