/*
 * Opens SDL's video system, a window and its OpenGL context in that order, and closes them in
 * reverse. The constructor either finishes with all three or undoes what it had opened and throws,
 * so the other methods can use window_ without a check. For an on-screen window it also refuses
 * video drivers that show nothing, and builds a message from the environment that says which
 * display was missing. The remaining methods pass straight to SDL for that one window.
 */
#include "platform/app/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

namespace {

// Call it right after the SDL call that failed, since a later one may replace the text
// SDL_GetError() returns.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

Uint32 windowFlags(const WindowAttributes& a) {
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (a.allowHighDPI) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    if (a.alwaysOnTop) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (a.borderless) flags |= SDL_WINDOW_BORDERLESS;
    // The desktop kind covers the screen in its current mode instead of switching the mode to the
    // window's size.
    if (a.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= a.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (a.maximized) flags |= SDL_WINDOW_MAXIMIZED;
    if (a.minimized) flags |= SDL_WINDOW_MINIMIZED;
    if (a.resizable) flags |= SDL_WINDOW_RESIZABLE;
    return flags;
}

constexpr const char* kNoWindowHint = ". Start on a desktop, or with --headless to run without a window";

// Why no video driver that shows windows was found: no display named, a driver asked
// for by name, or a display that does not answer.
std::string missingDisplay() {
    // Gives "" for an unset variable, so unset and empty are treated alike below.
    const auto named = [](const char* name) -> std::string {
        const char* value = std::getenv(name);
        return value ? value : "";
    };
    const std::string x11 = named("DISPLAY"), wayland = named("WAYLAND_DISPLAY"), asked = named("SDL_VIDEODRIVER");
    // The order decides which cause is named: a missing display comes before a requested driver.
    // With only DISPLAY=:0 set, the result is "; the display DISPLAY=:0 does not answer"; with
    // both displays set, DISPLAY is the one named.
    if (x11.empty() && wayland.empty()) return "; no display: neither DISPLAY nor WAYLAND_DISPLAY is set";
    if (!asked.empty()) return "; SDL_VIDEODRIVER asks for \"" + asked + "\"";
    return "; the display " + (x11.empty() ? "WAYLAND_DISPLAY=" + wayland : "DISPLAY=" + x11) + " does not answer";
}

// Opens SDL's video system with a driver that shows windows; throws otherwise.
void startVideoThatShowsWindows() {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error("Cannot start the video system: " + std::string(SDL_GetError()) + missingDisplay() +
                                 kNoWindowHint);
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && showsWindows(driver)) return;
    // Copied while the video system is still up, because the name belongs to SDL's driver. The
    // quit that follows balances the init above, as no SdlWindow destructor will run after the
    // throw.
    const std::string name = driver ? driver : "none";
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("Cannot open the window: the video driver \"" + name + "\" shows no window" +
                             missingDisplay() + kNoWindowHint);
}

// Must run before SDL_CreateWindow and SDL_GL_CreateContext, which read these attributes; setting
// them later does not change an existing window.
void setContextAttributes(const ContextAttributes& c) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // 32-bit colour: 8 bits per channel; the alpha of the window itself is not needed.
    const bool deep = c.colorDepth >= 24;
    // A colorDepth of 16 asks for 5 + 6 + 5 bits; 24 and 32 both ask for 8 per channel.
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, deep ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, deep ? 8 : 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, deep ? 8 : 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, c.depth ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, c.stencil ? 8 : 0);
    // An antialiasing of 4 asks for one multisample buffer with 4 samples; 0 asks for neither.
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, c.antialiasing > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, c.antialiasing);
}

}  // namespace

// Lists the drivers that show nothing, so a name it does not know counts as showing windows.
bool showsWindows(std::string_view driver) { return driver != "offscreen" && driver != "dummy" && driver != "evdev"; }

// A constructor that throws never gets its destructor run, so each failure below releases by hand
// what was opened before it.
SdlWindow::SdlWindow(const WindowAttributes& attrs, Visibility visibility) {
    if (visibility == Visibility::OnScreen)
        startVideoThatShowsWindows();
    else if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        fail("Cannot start the video system");
    setContextAttributes(attrs.context);
    // An unset coordinate leaves the placing to the system; x and y are independent, so one may be
    // fixed alone.
    const int x = attrs.x.value_or(SDL_WINDOWPOS_UNDEFINED);
    const int y = attrs.y.value_or(SDL_WINDOWPOS_UNDEFINED);
    window_ = SDL_CreateWindow(attrs.title.c_str(), x, y, attrs.width, attrs.height, windowFlags(attrs));
    if (!window_) {
        // Copied first, because the clean-up calls below may change SDL's error text.
        std::string reason = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot open the window: " + reason);
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("Cannot create an OpenGL 3.3 context: " + reason);
    }
    // Acts on the current context, so it has to follow SDL_GL_CreateContext, which makes the new
    // one current. The result is not checked: a driver that refuses vsync does not stop the window
    // from opening.
    SDL_GL_SetSwapInterval(attrs.context.vsync ? 1 : 0);
}

// The context goes before its window, and both before the video system. SDL counts subsystem
// inits, so this quit gives back only the constructor's own.
SdlWindow::~SdlWindow() {
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::swap() { SDL_GL_SwapWindow(window_); }

void SdlWindow::setIcon(int width, int height, const Uint32* argb) {
    // The surface borrows the caller's pixels and does not copy them, so `argb` must hold width *
    // height values without row padding: a row of 32 pixels is 128 bytes. SDL_FreeSurface leaves
    // such borrowed pixels alone.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Uint32*>(argb), width, height, 32, width * 4,
                                                              SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window_, surface);
    SDL_FreeSurface(surface);
}

void SdlWindow::setFullscreen(bool on) { SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

bool SdlWindow::fullscreen() const {
    // SDL's desktop flag contains the plain fullscreen bit, so this test is true for either kind.
    return (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

// SDL keeps one cursor state for the whole program, not one per window.
void SdlWindow::setCursorVisible(bool visible) { SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE); }

bool SdlWindow::displaySize(int& width, int& height) const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // On failure width and height keep the values the caller gave them.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return false;
    width = mode.w;
    height = mode.h;
    return true;
}

int SdlWindow::refreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    // SDL reports a rate of 0 when it is unknown, which would be useless as a divisor for frame
    // times.
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) return 60;
    return mode.refresh_rate;
}

void SdlWindow::position(int& x, int& y) const { SDL_GetWindowPosition(window_, &x, &y); }

void SdlWindow::setPosition(int x, int y) { SDL_SetWindowPosition(window_, x, y); }

// SDL refuses sizes below 1, so a request for 0 by 300 becomes 1 by 300.
void SdlWindow::setSize(int width, int height) { SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1)); }

}  // namespace platform
