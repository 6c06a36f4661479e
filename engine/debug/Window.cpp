/*
 * Runs a debugger panel from construction to teardown. The constructor builds the parts, restores
 * saved visibility and sizes the window; the first frame that finds a stage then swaps the frame
 * listener for mouse listeners. Mouse moves keep the hover flags, a press turns them into a drag
 * or a resize, and a release ends both. Saved visibility is indexed by the order in which
 * non-closable windows are constructed, so changing that order hands a window another one's
 * setting.
 */
#include "engine/debug/Window.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/VxSystemButton.h"
#include "engine/core/VxG.h"
#include "engine/debug/DebuggerIcons.h"
#include "engine/debug/DebuggerUtil.h"
#include "engine/math/VxMath.h"
#include "engine/save/VxSave.h"
#include "platform/display/Event.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IntMath.h"

namespace vx::debug {

int Window::WINDOW_AMOUNT = 0;

namespace {

std::shared_ptr<platform::Bitmap> filledBitmap(int width, int height, uint32_t color) {
    return std::make_shared<platform::Bitmap>(platform::BitmapData::create(width, height, true, color));
}

// Drops the sign and the fraction: -120.7 becomes 120.
int truncatedSize(double v) { return platform::toInt32(std::fabs(v)); }

// Clamps to [low, high], the lower limit first so that an upper limit below it wins.
double clampLowFirst(double v, double low, double high) { return std::min(std::max(v, low), high); }

}  // namespace

Window::Window(const std::string& title, std::shared_ptr<platform::BitmapData> icon, double width, double height,
               bool resizable, std::optional<platform::Rectangle> bounds, bool closable, bool alwaysOnTop)
    : _width(truncatedSize(width)),
      _height(truncatedSize(height)),
      _resizable(resizable),
      _closable(closable),
      _alwaysOnTop(alwaysOnTop) {
    // Sets maxSize, which updateSize needs further down.
    updateBounds(bounds);
    // The stretched parts are one pixel wide, so updateSize can use a width in pixels directly as
    // the horizontal scale.
    _shadow = filledBitmap(1, 2, 0xFF000000);
    _background = filledBitmap(1, 1, BG_COLOR);
    _header = filledBitmap(1, HEADER_HEIGHT, HEADER_COLOR);
    _background->setY(_header->height());
    _title = DebuggerUtil::createTextField(2, -1);
    _title->setAlpha(HEADER_ALPHA);
    _title->setText(title);
    addChild(_shadow);
    addChild(_background);
    addChild(_header);
    addChild(_title);
    if (icon) {
        _icon = std::make_shared<platform::Bitmap>(icon);
        _icon->setX(5);
        _icon->setY(2);
        _icon->setAlpha(HEADER_ALPHA);
        _title->setX(_icon->x() + _icon->width() + 2);
        addChild(_icon);
    }
    if (_resizable) {
        _handle = std::make_shared<platform::Bitmap>(std::make_shared<GraphicWindowHandle>());
        addChild(_handle);
    }
    if (_closable) {
        _closeButton = std::make_shared<VxSystemButton>(std::make_shared<GraphicCloseButton>(), [this] { close(); });
        _closeButton->setAlpha(HEADER_ALPHA);
        addChild(_closeButton);
    } else {
        // The slot is taken before loading, which reads the list at _id. Closable windows keep -1
        // and leave the saved list alone.
        _id = WINDOW_AMOUNT;
        loadSaveData();
        WINDOW_AMOUNT++;
    }
    // One non-zero dimension is enough: 200 by 0 grows to the minimum height and becomes 200 by
    // 30, if the bounds allow it.
    if (_width != 0 || _height != 0) updateSize();
    bound();
    _enterFrame = listen(platform::Event::ENTER_FRAME, [this](platform::Event&) { init(); });
}

Window::~Window() = default;

void Window::init() {
    platform::Stage* s = stage();
    if (!s) return;
    // Ends the wait for a stage, so the mouse listeners below are registered once.
    _enterFrame.reset();
    // Move and release are heard on the stage, so a drag goes on and ends properly when the
    // pointer is outside the window.
    _stageMove = s->listen(platform::MouseEvent::MOUSE_MOVE, [this](platform::Event&) { onMouseMove(); });
    _stageUp = s->listen(platform::MouseEvent::MOUSE_UP, [this](platform::Event&) { onMouseUp(); });
    _down = listen(platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onMouseDown(); });
}

void Window::reposition(double x, double y) {
    setX(x);
    setY(y);
    bound();
}

void Window::resize(double width, double height) {
    _width = truncatedSize(width);
    _height = truncatedSize(height);
    updateSize();
}

// Neither moves nor resizes the window: the new limits take effect at the next updateSize or
// bound.
void Window::updateBounds(std::optional<platform::Rectangle> bounds) {
    _bounds = bounds;
    maxSize = bounds ? platform::Point{bounds->width, bounds->height}
                     : platform::Point{VxMath::MAX_VALUE_FLOAT, VxMath::MAX_VALUE_FLOAT};
}

void Window::updateSize() {
    // The upper limit wins: with bounds 40 wide, the minimum of 50 yields and the window is 40
    // wide.
    _width = platform::toInt32(clampLowFirst(_width, minSize.x, maxSize.x));
    _height = platform::toInt32(clampLowFirst(_height, minSize.y, maxSize.y));
    if (!_header) return;  // destroyed: no parts left to stretch
    _header->setScaleX(_width);
    _background->setScaleX(_width);
    // The body is one pixel high before scaling, so a window 100 high scales it by 85, below the
    // 15 of the title bar.
    _background->setScaleY(_height - _header->height());
    _shadow->setScaleX(_width);
    _shadow->setY(_height);
    _title->setWidth(_width - 4);
    if (_handle) {
        _handle->setX(_width - _handle->width());
        _handle->setY(_height - _handle->height());
    }
    if (_closeButton) {
        _closeButton->setX(_width - _closeButton->width() - 3);
        _closeButton->setY(3);
    }
}

void Window::bound() {
    if (!_bounds) return;
    // The window's own width comes off the right limit: in bounds from 0 to 640, a window 200 wide
    // stops at x 440.
    setX(clampLowFirst(x(), _bounds->left(), _bounds->right() - _width));
    setY(clampLowFirst(y(), _bounds->top(), _bounds->bottom() - _height));
}

void Window::setVisible(bool value) {
    DisplayObject::setVisible(value);
    if (!_closable && VxG::save && VxG::save->data.hasMembers()) {
        platform::Dynamic list = VxG::save->data.get("windowSettings");
        if (!list.isArray()) {
            list = platform::Dynamic::array();
            VxG::save->data.set("windowSettings", list);
        }
        auto items = list.arrayRef();
        // Grows the list just far enough for this slot. The list is not set again afterwards, so
        // the write relies on arrayRef giving access to the stored array itself.
        if (items->size() <= static_cast<std::size_t>(_id)) items->resize(static_cast<std::size_t>(_id) + 1);
        (*items)[static_cast<std::size_t>(_id)] = platform::Dynamic(value);
        VxG::save->flush();
    }
    // The button is in its toggled state while the window is hidden.
    if (toggleButton) toggleButton->set_toggled(!value);
    if (value && _alwaysOnTop) putOnTop();
}

void Window::putOnTop() {
    // Adding a child again moves it to the end of the parent's order, in front of its siblings.
    if (auto* p = parent()) p->addChild(std::static_pointer_cast<platform::DisplayObject>(shared_from_this()));
}

void Window::loadSaveData() {
    if (!VxG::save || !VxG::save->data.hasMembers()) return;
    if (!VxG::save->data.get("windowSettings").isArray()) initSaveData();
    // Uses the base version, so that restoring a state neither writes the store again nor restacks
    // the window.
    DisplayObject::setVisible(VxG::save->data.get("windowSettings").at(static_cast<std::size_t>(_id)).asBool());
}

void Window::initSaveData() {
    // Ten visible slots to start with; setVisible extends the list for higher ids.
    platform::DynArray all(10, platform::Dynamic(true));
    VxG::save->data.set("windowSettings", platform::Dynamic::array(std::move(all)));
    VxG::save->flush();
}

void Window::onMouseDown() {
    if (_overHeader) {
        if (_alwaysOnTop) putOnTop();
        _dragging = true;
        _drag = {mouseX(), mouseY()};
    } else if (_overHandle) {
        if (_alwaysOnTop) putOnTop();
        _resizing = true;
        // Keeps the gap between the pointer and the far corner, so the edge doesn't jump. Pressed
        // at 195 in a window 200 wide the gap is 5, and moving to 215 gives a width of 220.
        _drag = {_width - mouseX(), _height - mouseY()};
    }
}

void Window::onMouseMove() {
    const double px = std::max(mouseX(), 0.0);
    const double py = std::max(mouseY(), 0.0);
    auto* p = parent();
    // Clears the hover flags under a hidden or absent parent, so a press there starts nothing.
    if (!p || !p->visible()) {
        _overHeader = _overHandle = false;
        return;
    }
    if (_dragging) {
        _overHeader = true;
        // Parent coordinates minus the grab point: held at 30 with the pointer at 130, the window
        // goes to x 100 before bound limits it.
        reposition(p->mouseX() - _drag.x, p->mouseY() - _drag.y);
    } else if (_resizing) {
        _overHandle = true;
        resize(px + _drag.x, py + _drag.y);
    } else if (px <= _width && py <= _height) {
        _overHeader = px <= _header->width() && py <= _header->height();
        // _handle exists only in resizable windows, so _resizable must be tested before it is
        // used.
        if (_resizable) _overHandle = px >= _width - _handle->width() && py >= _height - _handle->height();
    } else {
        _overHeader = _overHandle = false;
    }
}

void Window::onMouseUp() { _dragging = _resizing = false; }

void Window::destroy() {
    // Clearing _header also marks the window as destroyed for updateSize. Parts are tested first,
    // so a repeated call skips those already gone.
    for (auto* child : {&_shadow, &_background, &_header, &_handle})
        if (*child) {
            removeChild(child->get());
            child->reset();
        }
    if (_title) {
        removeChild(_title.get());
        _title.reset();
    }
    if (_closeButton) {
        _closeButton->destroy();
        _closeButton.reset();  // stays a child, inert: its listeners are gone
    }
    _bounds.reset();
    _enterFrame.reset();
    _stageMove.reset();
    _down.reset();
    _stageUp.reset();
}

}  // namespace vx::debug
