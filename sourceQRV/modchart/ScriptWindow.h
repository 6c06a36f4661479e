#pragma once
#include <memory>

namespace game {

// The game window as the script moves and sizes it.
class ScriptWindow {
public:
    virtual ~ScriptWindow() = default;
    virtual int x() const = 0;
    virtual int y() const = 0;
    virtual void setPosition(int x, int y) = 0;
    // The callbacks pass sizes of at least 1.
    virtual void resize(int width, int height) = 0;
    // The resolution of the display the window is on.
    virtual int screenWidth() const = 0;
    virtual int screenHeight() const = 0;

    // The application's window; tests may put another in its place.
    static std::shared_ptr<ScriptWindow>& current();
};

}  // namespace game
