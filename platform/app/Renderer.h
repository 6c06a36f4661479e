#pragma once

namespace platform {

class Stage;

// Draws the stage's display list into the window's back buffer once per frame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Stage& stage) = 0;
};

// Used when no renderer is installed: draws nothing.
class NullRenderer : public Renderer {
public:
    void render(Stage&) override {}
};

}  // namespace platform
