#pragma once
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/runtime/Dynamic.h"

namespace platform {

// Rendering context of the window.
struct ContextAttributes {
    int antialiasing = 0;
    int background = 0;  // clear colour, 0xRRGGBB
    int colorDepth = 32;
    bool depth = true;
    bool hardware = true;
    bool stencil = true;
    std::string type;  // empty: left to the platform (an OpenGL context)
    bool vsync = false;
};

// The one window of the application, as opened by Window.
struct WindowAttributes {
    bool allowHighDPI = false;
    bool alwaysOnTop = false;
    bool borderless = false;
    std::optional<int> frameRate;  // none: the stage frame rate is set by the game
    bool fullscreen = false;
    int height = 720;
    bool hidden = false;
    bool maximized = false;
    bool minimized = false;
    bool resizable = true;
    std::string title = "Zindleroo Vexo Engine";
    int width = 1280;
    std::optional<int> x;  // none: placed by the platform
    std::optional<int> y;
    ContextAttributes context;
};

// Whether a window or context attribute has that name.
bool hasAttribute(std::string_view name);

enum class AttributeResult { Set, Unknown, BadValue };

// Sets the window attribute of that name, else the context attribute of that name.
// A value of the wrong kind or out of range leaves the attribute as it was and
// describes the problem in `problem`.
AttributeResult setAttribute(WindowAttributes& attrs, std::string_view name, const Dynamic& value,
                             std::string* problem = nullptr);

// Same, from command-line text ("true", "720", "0x336699", "null" for x/y/frameRate).
AttributeResult setAttributeFromText(WindowAttributes& attrs, std::string_view name, std::string_view text,
                                     std::string* problem = nullptr);

// Applies every member of a start-up record; unknown names are ignored, bad values
// reported to `log` and skipped. A null or member-less config changes nothing.
void applyConfig(WindowAttributes& attrs, const Dynamic& config, std::ostream& log);

}  // namespace platform
