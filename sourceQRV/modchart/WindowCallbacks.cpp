/*
 * Lets scripts move, size and measure the game window. The callbacks reach it through
 * ScriptWindow::current(), which starts out as a wrapper around the running application. They ask
 * for it on each call, so a window put in its place later is used without registering again.
 */
#include <algorithm>
#include <string>

#include "platform/app/Application.h"
#include "sourceQRV/modchart/LuaBridge.h"
#include "sourceQRV/modchart/ModchartCallbacks.h"
#include "sourceQRV/modchart/ScriptWindow.h"

namespace game {

using platform::Dynamic;

namespace {

// The running application's window; without one (headless) nothing moves and the
// position and display read as 0.
class ApplicationWindow : public ScriptWindow {
public:
    int x() const override { return app() ? app()->windowX() : 0; }
    int y() const override { return app() ? app()->windowY() : 0; }
    void setPosition(int x, int y) override {
        if (app()) app()->setWindowPosition(x, y);
    }
    void resize(int width, int height) override {
        if (app()) app()->resize(width, height);
    }
    int screenWidth() const override { return display().first; }
    int screenHeight() const override { return display().second; }

private:
    static std::shared_ptr<platform::Application> app() { return platform::Application::current(); }
    static std::pair<int, int> display() {
        // Zero stays the answer when no application fills these in.
        int width = 0, height = 0;
        if (app()) app()->displaySize(width, height);
        return {width, height};
    }
};

// The largest window side a script may ask for, in pixels.
constexpr int kMaxWindowSide = 16384;

// Zero and negative sides become 1, 16384 passes unchanged, and 16385 fails the script.
int windowSide(const ArgReader& args, std::size_t i) {
    const int side = args.integer(i);
    if (side > kMaxWindowSide)
        throw ScriptError("a window side of " + std::to_string(side) + " pixels is larger than " +
                          std::to_string(kMaxWindowSide));
    return std::max(1, side);
}

}  // namespace

// Made on the first call and returned by reference, so assigning to the result swaps the window
// for every later caller.
std::shared_ptr<ScriptWindow>& ScriptWindow::current() {
    static std::shared_ptr<ScriptWindow> window = std::make_shared<ApplicationWindow>();
    return window;
}

void registerWindowCallbacks(lua_State* L) {
    // Fetches the window at call time; capturing the pointer itself would tie the callbacks to the
    // window present at registration.
    auto window = [] { return ScriptWindow::current(); };
    Lua_helper::add_callback(L, "setWindowPos", [window](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        auto w = window();
        // Horizontally first, then vertically, as two moves.
        w->setPosition(args.integer(0), w->y());
        // x is read back from the window after the first move, so this move keeps the horizontal
        // place the window really took.
        w->setPosition(w->x(), args.integer(1));
        return {};
    });
    Lua_helper::add_callback(L, "getWindowX", [window](const LuaArgs&) -> Dynamic { return window()->x(); });
    Lua_helper::add_callback(L, "getWindowY", [window](const LuaArgs&) -> Dynamic { return window()->y(); });
    Lua_helper::add_callback(L, "resizeWindow", [window](const LuaArgs& a) -> Dynamic {
        const ArgReader args(a);
        // Both sides are checked before resize runs, so one oversized side leaves the window as it
        // was.
        window()->resize(windowSide(args, 0), windowSide(args, 1));
        return {};
    });
    Lua_helper::add_callback(L, "getScreenWidth", [window](const LuaArgs&) -> Dynamic { return window()->screenWidth(); });
    Lua_helper::add_callback(L, "getScreenHeight",
                             [window](const LuaArgs&) -> Dynamic { return window()->screenHeight(); });
}

}  // namespace game
