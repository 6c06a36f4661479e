#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/math/VxPoint.h"
#include "engine/ui/cursor/GamepadAutoConnectPreference.h"
#include "engine/ui/cursor/SortMethod.h"
#include "engine/ui/widgets/VxUISprite.h"

namespace vx {

class Anchor;
class VxBaseMultiInput;
class VxCamera;
class VxGamepad;
class VxUI;
class VxUIMouse;

// One list of widgets the cursor walks, with the bounds of its widgets.
struct CursorWidgetList {
    int x = 0, y = 0, width = 0, height = 0;
    // Shared so that the cursor's current array survives sorting the lists.
    std::shared_ptr<std::vector<std::shared_ptr<VxSprite>>> widgets;
};

// A pointer sprite beside one clickable widget at a time, moved between widgets by key,
// gamepad button or stick bindings, pressing them by imitating the mouse, and following the
// real mouse. Reports "cursor_jump", "cursor_down" and "cursor_click" to its callback.
// Made with VxSprite::create<VxUICursor>(callback, inputMethod, defaultKeys, image).
class VxUICursor : public VxUISprite {
public:
    using Widget = std::shared_ptr<VxSprite>;
    using Callback = std::function<void(const std::string& code, const Widget& widget)>;
    using Bindings = std::vector<std::shared_ptr<VxBaseMultiInput>>;

    static constexpr int KEYS_TAB = 1;
    static constexpr int KEYS_WASD = 16;
    static constexpr int KEYS_ARROWS = 256;
    static constexpr int KEYS_NUMPAD = 4096;
    static constexpr int GAMEPAD_DPAD = 65536;
    static constexpr int GAMEPAD_LEFT_STICK = 1048576;
    static constexpr int GAMEPAD_RIGHT_STICK = 16777216;
    static constexpr int GAMEPAD_SHOULDER_BUTTONS = 268435456;
    static constexpr int INPUT_NONE = 0;
    static constexpr int INPUT_KEYS = 1;
    static constexpr int INPUT_GAMEPAD = 16;

    explicit VxUICursor(Callback callback, int inputMethod = INPUT_KEYS, int defaultKeys = KEYS_TAB,
                        std::optional<VxGraphicAsset> image = std::nullopt);
    std::string className() const override { return "VxUICursor"; }

    Callback callback;
    bool wrap = true;
    int location = -1;
    int listIndex = 0;
    bool ignoreNextInput = false;
    GamepadAutoConnectPreference gamepadAutoConnect;
    Bindings keysUp, keysDown, keysLeft, keysRight, keysClick;
    std::shared_ptr<Anchor> anchor;
    bool dispatchEvents = true;
    int inputMethod = INPUT_NONE;
    double lastMouseX = 0, lastMouseY = 0;

    void update(double elapsed) override;
    bool set_visible(bool value) override;
    void destroy() override;

    // Bindings and gamepad.
    void setDefaultKeys(int code);
    std::shared_ptr<VxGamepad> getGamepad(bool exhaustive = true) const;
    std::shared_ptr<VxGamepad> get_gamepad() const { return _gamepad; }
    std::shared_ptr<VxGamepad> set_gamepad(std::shared_ptr<VxGamepad> gamepad);

    // Widget lists and moves.
    void addWidget(const Widget& widget);
    void addWidgetList(const std::vector<Widget>& list);
    void addWidgetsFromUI(VxUI& ui);
    bool removeWidget(const Widget& widget, std::vector<Widget>* list = nullptr);
    void clearWidgets();
    void sortWidgets(SortMethod method, std::vector<Widget>* list = nullptr);
    int set_location(int value);
    int set_listIndex(int value);
    Widget getCurrentWidget() const;
    bool jumpTo(const Widget& widget);
    bool jumpToXY(double px, double py);
    void findVisibleLocation(int start, bool forward = true, bool wrapAround = true);
    const std::vector<CursorWidgetList>& lists() const { return _lists; }
    // Orders of the lists and their widgets: -1 puts the first argument first, 1 the second.
    // Visible widgets first, then top to bottom, then left to right.
    static int _sortXYVisible(const Widget& a, const Widget& b);
    // Visible widgets first, then by object id.
    static int _sortIDVisible(const Widget& a, const Widget& b);
    // Top to bottom, then left to right.
    static int _sortXYWidgetList(const CursorWidgetList& a, const CursorWidgetList& b);

    // Mouse imitation; points in screen pixels, null for the current widget's centre.
    void _doMouseMove(VxPoint::Ptr point = nullptr);
    void _doPress(VxPoint::Ptr point = nullptr);
    void _doRelease(VxPoint::Ptr point = nullptr);
    VxPoint::Ptr _getWidgetPoint(std::shared_ptr<VxCamera> camera = nullptr) const;
    bool _clickKeysPressed() const;
    bool _clickKeysJustPressed() const;

    void _doInput(int xStep, int yStep, int recursion = 0);
    void _updateCursor();

protected:
    void postConstruct() override;

private:
    void _checkKeys();
    void _checkClickKeys();
    void _flipAnchor(const std::string& side, VxObject& target);
    void installMouse();
    void _clearKeys();
    void _addToKeys(Bindings& list, std::shared_ptr<VxBaseMultiInput> binding);
    // A mouse event on the stage with the keyboard's modifier flags.
    void sendMouseEvent(const char* type, double localX, double localY) const;
    int _findNextY(int yStep, int ref, const std::vector<Widget>* widgets,
                   const std::vector<CursorWidgetList>* lists) const;
    int _wrapY(int yStep, int ref, const std::vector<Widget>* widgets,
               const std::vector<CursorWidgetList>* lists) const;
    // False when no widget was reached (no neighbour and no wrap).
    bool moveVertically(int yStep);
    void moveHorizontally(int xStep);

    std::vector<CursorWidgetList> _lists;
    std::shared_ptr<std::vector<Widget>> _widgets;
    std::shared_ptr<VxUIMouse> _newMouse;
    std::shared_ptr<VxGamepad> _gamepad;
    bool _clickPressed = false;
    int _defaultCode = 0;
    std::shared_ptr<Anchor> _rightAnchor, _topAnchor, _leftAnchor, _bottomAnchor;
    double _clickTime = 0;
    int defaultKeys_;
};

}  // namespace vx
