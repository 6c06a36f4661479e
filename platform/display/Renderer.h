#pragma once
#include <string>

namespace platform {

class Stage;

// Draws the stage's display list into the window's back buffer once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Stage& stage) = 0;
    // Deletes what the renderer keeps for display objects that are gone (textures of
    // disposed bitmaps). Called outside render().
    virtual void releaseUnused() {}
    // Writes the frame last rendered as a PNG file. Called after render() and before
    // the frame is presented. False when the renderer cannot (or the write failed).
    virtual bool screenshot(const std::string& pngPath) {
        (void)pngPath;
        return false;
    }
    // Whether the frames rendered from now on need their pixels (a screenshot or a read-back
    // follows them). While not, a renderer may walk the display list without drawing it.
    virtual void setPixelsNeeded(bool needed) { (void)needed; }
};

// Used when no renderer is installed: draws nothing.
class NullRenderer : public Renderer {
public:
    void render(Stage&) override {}
};

}  // namespace platform
