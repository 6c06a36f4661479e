#pragma once
#include <SDL.h>

#include <string_view>

#include "platform/app/WindowAttributes.h"

namespace platform {

// Whether windows of an SDL video driver reach a screen (not the offscreen or dummy ones).
bool showsWindows(std::string_view driver);

// The SDL video subsystem, one window and its OpenGL 3.3 core context, made current.
// Opening throws std::runtime_error with SDL's reason when any part fails. On screen,
// a video driver whose windows reach no screen is refused too, naming the missing display.
class SdlWindow {
public:
    enum class Visibility { OnScreen, Offscreen };
    SdlWindow(const WindowAttributes& attrs, Visibility visibility);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    Uint32 id() const { return SDL_GetWindowID(window_); }

    void swap();
    // The window's icon from straight ARGB32 pixels, row-major.
    void setIcon(int width, int height, const Uint32* argb);
    // Desktop-sized full screen, or back to the window.
    void setFullscreen(bool on);
    bool fullscreen() const;
    void setCursorVisible(bool visible);
    // Refresh rate of the window's display in Hz; 60 when the display does not say.
    int refreshRate() const;
    // The current mode's resolution of the window's display; false when unknown.
    bool displaySize(int& width, int& height) const;
    void position(int& x, int& y) const;
    void setPosition(int x, int y);
    void setSize(int width, int height);

private:
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
};

}  // namespace platform
