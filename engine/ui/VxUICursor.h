#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxBasic.h"

namespace vx {

class VxSprite;
class VxUI;

// The keyboard and gamepad cursor over a screen's widgets. Its moves and presses come
// with the cursor's input handling; this keeps the widget list and the current widget.
class VxUICursor : public VxBasic {
public:
    // Called with "cursor_jump", "cursor_down" or "cursor_click" and the widget.
    using Callback = std::function<void(const std::string& code, const std::shared_ptr<VxSprite>& widget)>;

    explicit VxUICursor(Callback callback);
    std::string className() const override { return "VxUICursor"; }

    Callback callback;
    // Index of the current widget in the list; -1 before one is found.
    int location = -1;

    // Every widget of the layout, nested layouts and groups included, in order.
    void addWidgetsFromUI(const VxUI& ui);
    // Moves to the first visible widget from `start`; stays put when there is none.
    void findVisibleLocation(int start);
    const std::vector<std::weak_ptr<VxSprite>>& widgets() const { return _widgets; }
    void destroy() override;

private:
    void addWidgets(const VxSprite& container);
    std::vector<std::weak_ptr<VxSprite>> _widgets;
};

}  // namespace vx
