#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "engine/debug/Window.h"
#include "engine/debug/interaction/Tool.h"
#include "engine/input/VxPointer.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/signal/VxSignalToken.h"

namespace vx {
class VxState;
}

namespace platform {
class Graphics;
class Stage;
}  // namespace platform

namespace vx::debug {

// The debugger's "Tools" panel: one button per tool, the pointer and key state the tools
// read each frame, the selection of game objects and the tools' cursor images. It works
// only while the debugger and the panel are visible; its stage and signal listeners end
// with it.
class Interaction : public Window {
public:
    explicit Interaction(std::shared_ptr<platform::Sprite> container);
    ~Interaction() override;
    std::string className() const override { return "Interaction"; }

    Tool* activeTool = nullptr;
    std::shared_ptr<VxGroup> selectedItems = std::make_shared<VxGroup>();
    platform::Point vxPointer;
    bool pointerJustPressed = false;
    bool pointerJustReleased = false;
    bool pointerPressed = false;
    bool shouldDrawItemsSelection = true;

    bool isActive() const;
    bool isInUse() const { return isActive() && activeTool; }
    bool keyPressed(int keyCode) const;
    bool keyJustPressed(int keyCode) const;
    template <class T>
    T* getTool() const {
        for (const auto& tool : _tools)
            if (auto* t = dynamic_cast<T*>(tool.get())) return t;
        return nullptr;
    }
    int countToolsWithUIButton() const;
    // The shared overlay canvas, cleared, while the engine renders by blitting; else null.
    static platform::Graphics* getDebugGraphics();

    void clearSelection() { selectedItems->clear(); }
    void findItemsWithinState(std::vector<std::shared_ptr<VxBasic>>& items, const std::shared_ptr<VxState>& state,
                              const VxRect& area);
    void findItemsWithinArea(std::vector<std::shared_ptr<VxBasic>>& items, const VxGroupBase& members,
                             const VxRect& area);

    void addTool(std::shared_ptr<Tool> tool);
    void setActiveTool(Tool* tool);
    void registerCustomCursor(const std::string& name, std::shared_ptr<platform::BitmapData> icon);
    void updateCustomCursors();
    void setSystemCursorVisibility(bool show);
    void setToolsCursorVisibility(bool show);
    void saveSystemCursorInfo();
    void restoreSystemCursor();

    void update() override;
    void postDraw();
    // A red frame around each selected object on screen, on the debug canvas.
    void drawItemsSelection();
    void toggleVisible() override;
    void destroy() override;

    static bool belongsToDebugger(const platform::DisplayObject* object);
    const std::shared_ptr<platform::Sprite>& customCursor() const { return _customCursor; }

private:
    // The pointer and the keys, heard on the game's stage.
    void attachToStage(platform::Stage& stage);
    void updateMouse(double stageX, double stageY);
    void handleMouseClick(platform::Event& event);
    void handleKeyEvent(platform::Event& event);
    void handleMouseInDebugger(platform::Event& event);
    void handleDebuggerVisibilityChanged();

    // The debugger's root sprite, which holds this panel: held weakly.
    std::weak_ptr<platform::Sprite> _container;
    std::shared_ptr<platform::Sprite> _customCursor;
    std::vector<std::shared_ptr<Tool>> _tools;
    int _turn = 2;
    std::map<int, bool> _keysDown;
    std::map<int, int> _keysUp;
    bool _wasMouseVisible = false, _wasUsingSystemCursor = false;
    bool _debuggerInteraction = false;
    VxPointer _vxPointer;
    std::vector<platform::ListenerToken> _listeners;
    std::vector<VxSignalToken> _signals;
};

}  // namespace vx::debug
