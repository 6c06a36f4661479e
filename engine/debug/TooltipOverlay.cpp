/*
 * Implements the hover box and the registry that keeps such boxes by owner. Tooltip::add builds a
 * box, puts it in the container if one is set, and stores it; from then on the owner's mouse
 * events move, show and hide it. Size changes go through updateSize, while showing, moving or
 * changing the text ends in ensureOnScreen. After destroy the text field is null, which setText
 * and updateSize test for.
 */
#include "engine/debug/TooltipOverlay.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/debug/DebuggerUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IntMath.h"

namespace vx::debug {

TooltipOverlay::TooltipOverlay(const std::shared_ptr<platform::DisplayObject>& target, const std::string& text,
                               double width, double height)
    : maxSize{width, height}, _owner(target) {
    _shadow = std::make_shared<platform::Bitmap>(platform::BitmapData::create(1, 2, true, 0xFF000000));
    _background = std::make_shared<platform::Bitmap>(platform::BitmapData::create(1, 1, true, BG_COLOR));
    _textField = DebuggerUtil::createTextField(2, 1);
    _textField->setAlpha(TEXT_ALPHA);
    _textField->setText(text);
    _textField->setWordWrap(true);
    addChild(_shadow);
    addChild(_background);
    addChild(_textField);
    updateSize();
    setVisible(false);
    if (target) {
        // The handler holds a bare this, so it must not run once the box is gone; the tokens are
        // kept in _over and _out until destroy.
        auto handle = [this](platform::Event& e) { handleMouseEvents(e); };
        _over = target->listen(platform::MouseEvent::MOUSE_OVER, handle);
        _out = target->listen(platform::MouseEvent::MOUSE_OUT, handle);
    }
}

void TooltipOverlay::handleMouseEvents(platform::Event& event) {
    if (event.type() == platform::MouseEvent::MOUSE_OVER && !visible()) {
        auto& m = static_cast<platform::MouseEvent&>(event);
        // The position is set before the box is shown, because setVisible(true) then clamps it to
        // the stage.
        setX(m.stageX + MARGIN_X);
        setY(m.stageY + MARGIN_Y);
        setVisible(true);
    } else if (event.type() == platform::MouseEvent::MOUSE_OUT) {
        setVisible(false);
    }
}

void TooltipOverlay::setText(const std::string& text) {
    if (!_textField) return;  // destroyed
    _textField->setText(text);
    updateSize();
    ensureOnScreen();
}

void TooltipOverlay::reposition(double x, double y) {
    setX(x);
    setY(y);
    ensureOnScreen();
}

void TooltipOverlay::resize(double width, double height) {
    // The sign is dropped: resize(-50, 0) stores 50 and gives a box 58 wide, with its height
    // fitted to the text.
    maxSize = {double(platform::toInt32(std::fabs(width))), double(platform::toInt32(std::fabs(height)))};
    updateSize();
}

void TooltipOverlay::updateSize() {
    if (!_textField) return;  // destroyed
    // The 8 is added to fixed and fitted sizes alike: a maxSize.x of 100 gives 108. The background
    // is a 1x1 bitmap, so its scale equals its size in pixels; the shadow, 2 high, is stretched
    // only sideways and sits just under it.
    _width = platform::toInt32((maxSize.x > 0 ? maxSize.x : _textField->textWidth()) + 8);
    _height = platform::toInt32((maxSize.y > 0 ? maxSize.y : _textField->textHeight()) + 8);
    _background->setScaleX(_width);
    _background->setScaleY(_height);
    _shadow->setScaleX(_width);
    _shadow->setY(_height);
    _textField->setWidth(_width);
}

void TooltipOverlay::setVisible(bool value) {
    DisplayObject::setVisible(value);
    if (value) {
        putOnTop();
        ensureOnScreen();
    }
}

void TooltipOverlay::putOnTop() {
    // shared_from_this needs the box to be owned by a shared_ptr, as Tooltip::add makes it.
    if (auto* p = parent()) p->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
}

void TooltipOverlay::ensureOnScreen() {
    platform::Stage* s = stage();
    if (!s) return;
    double nx = std::max(x(), 0.0), ny = std::max(y(), 0.0);
    // With a stage 800 wide and a width of 108, x = 750 overshoots by 58 and becomes 692. This
    // runs after the clamp to 0, so a box wider than the stage ends at a negative x.
    if (nx + width() >= s->stageWidth()) nx -= nx + width() - s->stageWidth();
    if (ny + height() >= s->stageHeight()) ny -= ny + height() - s->stageHeight();
    setX(nx);
    setY(ny);
}

void TooltipOverlay::destroy() {
    for (auto* child : {&_shadow, &_background})
        if (*child) {
            removeChild(child->get());
            child->reset();
        }
    if (_textField) {
        removeChild(_textField.get());
        _textField.reset();
    }
    _over.reset();
    _out.reset();
    _owner.reset();
}

namespace {

struct Registry {
    std::shared_ptr<platform::Sprite> _container;
    std::vector<std::shared_ptr<TooltipOverlay>> _tooltips;
};

// Built on first use, so it is ready whenever a Tooltip method is called.
Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

void Tooltip::init(std::shared_ptr<platform::Sprite> container) { registry()._container = std::move(container); }

std::shared_ptr<TooltipOverlay> Tooltip::add(const std::shared_ptr<platform::DisplayObject>& target,
                                             const std::string& text) {
    auto box = std::make_shared<TooltipOverlay>(target, text);
    if (registry()._container) registry()._container->addChild(box);
    registry()._tooltips.push_back(box);
    return box;
}

bool Tooltip::remove(const std::shared_ptr<platform::DisplayObject>& target) {
    auto& list = registry()._tooltips;
    // Finds only the first box added for this owner; a second one needs another call.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& box) { return box && box->owner() == target; });
    if (it == list.end()) return false;
    // This copy keeps the box alive through destroy after erase drops the list's reference.
    auto box = *it;
    list.erase(it);
    box->destroy();
    return true;
}

void Tooltip::reset() {
    registry()._tooltips.clear();
    registry()._container.reset();
}

}  // namespace vx::debug
