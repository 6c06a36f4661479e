#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"

namespace vx {
class VxSystemButton;
}

namespace vx::debug {

class Interaction;

// An interaction tool of the "Tools" panel: a name, an optional button with a tooltip,
// an optional cursor image, and the panel it works for.
class Tool : public platform::Sprite {
public:
    Tool() = default;
    ~Tool() override;
    std::string className() const override { return "Tool"; }

    std::shared_ptr<VxSystemButton> button;
    std::shared_ptr<platform::BitmapData> cursor;
    std::string cursorInUse;

    virtual Tool* init(Interaction* brain);
    virtual void update() {}
    virtual void draw() {}
    virtual void activate() {}
    virtual void deactivate() {}
    virtual void destroy() {}

    // The panel's active tool while the panel is visible.
    bool isActive() const;
    void setCursorInUse(const std::string& name) { cursorInUse = name; }
    void useDefaultCursor() { cursorInUse.clear(); }
    const std::string& getName() const { return _name; }
    void onButtonClicked();

protected:
    // A toggle button with the icon (dimmed until the tool is chosen) and a tooltip of the name.
    void setButton(std::shared_ptr<platform::BitmapData> icon);
    void setCursor(std::shared_ptr<platform::BitmapData> icon);

    std::string _name = "(Unknown tool)";
    std::optional<std::string> _shortcut;
    Interaction* _brain = nullptr;
};

}  // namespace vx::debug
