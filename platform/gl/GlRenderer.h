#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/display/Renderer.h"
#include "platform/geom/Point.h"
#include "platform/gl/ClipStack.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/Mesh.h"
#include "platform/gl/MeshBuffer.h"
#include "platform/gl/QuadInstanceBuffer.h"
#include "platform/gl/RenderTargetPool.h"
#include "platform/gl/RenderWalk.h"
#include "platform/gl/TextureCache.h"

namespace platform {

// Draws the stage's display list with OpenGL 3.3 core into the current
// framebuffer, one stage pixel per framebuffer pixel. Needs the GL context
// current on the calling thread for construction, rendering and destroy().
class GlRenderer : public Renderer, public RenderSink {
public:
    GlRenderer();
    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Each render first uploads images decoded ahead (EarlyUploads), about this many pixels.
    static constexpr int64_t kEarlyUploadPixels = 1 << 20;

    void render(Stage& stage) override;
    void releaseUnused() override;
    // Writes the last rendered frame as a PNG, read from the framebuffer, so call it
    // before the buffers are swapped; false (with a message) when nothing was
    // rendered yet, the last frame was only walked, or the file cannot be written.
    bool screenshot(const std::string& pngPath) override;
    // The last rendered frame read back from the framebuffer (opaque); null before the
    // first and after a frame only walked.
    std::shared_ptr<BitmapData> capture() const;
    // While not needed, render() walks the display list without a GL call but the early
    // uploads: textures of bitmaps changed meanwhile are uploaded by the next frame drawn.
    void setPixelsNeeded(bool needed) override { pixelsNeeded_ = needed; }

    // Clear colour of every frame, 0xRRGGBB.
    void setBackground(uint32_t rgb) { background_ = rgb & 0xFFFFFF; }
    // Content draw calls issued by the last render (clip masks not counted).
    size_t drawCalls() const { return drawCalls_; }
    // Bytes of vertex data sent to GL since the renderer was made.
    uint64_t vertexBytes() const;
    const ProgramCache& programs() const { return programs_; }
    const TextureCache* textures() const { return textures_.get(); }
    // Releases every GL object; later renders draw nothing. Safe to call twice.
    void destroy();

    void pushClip(const Rectangle& rect, const Matrix& matrix) override;
    void popClip() override;
    void beginFilters(const FilterList& filters, const Rectangle& stageBounds) override;
    void endFilters() override;
    void drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const RenderState& state) override;
    void drawVector(const Graphics& graphics, size_t begin, size_t end, const RenderState& state) override;
    void drawQuads(const gfx::DrawQuads& quads, const gfx::BeginShaderFill& fill, const RenderState& state) override;
    void drawTriangles(const gfx::DrawTriangles& triangles, const gfx::BeginBitmapFill& fill,
                       const RenderState& state) override;

private:
    void uploadAhead();
    // A filtered subtree being drawn into its own target.
    struct FilterScope {
        FilterList filters;
        Rectangle stageBounds;
        GLuint image = 0;              // texture of the subtree's target
        GLuint parentFramebuffer = 0;  // where the filtered image goes
    };

    // The frame's viewport for `program`, or the larger one when its vertices allow (GuardBand.h).
    void placeFor(const GlProgram& program);
    // Content space to clip space through `matrix` (content to stage pixels) in the
    // viewport placeFor chose, column-major.
    std::array<float, 16> clipMatrix(const Matrix& matrix) const;
    void drawMask(const std::array<Point, 4>& corners);
    // Makes the driver free the storage of textures just deleted (see releaseUnused).
    void letGoOfDeletedTextures();
    void drawTextured(const Mesh& mesh, GLuint texture, bool smoothing, bool repeat, const RenderState& state);
    void drawSolid(const Rectangle& rect, const Matrix& matrix, const std::array<float, 4>& premultiplied);
    // Draws `source` (a frame-sized target texture) over `area` of the bound framebuffer
    // through `program`, with the filter's uniforms and inputs when it has any.
    void drawFilterPass(GlProgram& program, const ShaderState* filter, GLuint source, const Rectangle& area);
    // Binds the shader's sampler inputs to texture units from `unit` on, all but `skip`.
    void bindInputs(GlProgram& program, const std::vector<ShaderInput>& inputs, int unit, std::string_view skip);
    void setOwnUniforms(GlProgram& program, const Matrix& matrix, const ColorTransform& ct);
    // The textured program for a draw whose colour transform changes colours or not.
    GlProgram& textured(bool colourTransform);
    // The flags of a shader's sources (FlagConstants.h), found once per source pair.
    const std::vector<std::string>& flagsOf(const ShaderProgramSource& source);

    ProgramCache programs_;
    std::unique_ptr<TextureCache> textures_;
    std::unique_ptr<MeshBuffer> meshes_;
    std::unique_ptr<QuadInstanceBuffer> quadInstances_;
    QuadInstanceLayout quadLayout_;  // of the quads batch being drawn
    std::vector<std::string> texturedFlags_;
    std::array<std::shared_ptr<GlProgram>, 2> texturedVariants_;        // without, with a colour transform
    std::unordered_map<uint64_t, std::vector<std::string>> fillFlags_;  // per ShaderProgramSource::id
    std::shared_ptr<GlProgram> solid_;
    GLuint scratchTexture_ = 0;
    bool destroyed_ = false;
    std::weak_ptr<BitmapData> uploadingAhead_;  // an image decoded ahead, its texture made in part
    bool pixelsNeeded_ = true;
    bool drawn_ = false;  // the last render went through GL
    DroppingSink walkOnly_;
    bool hasStencil_ = false;
    uint32_t background_ = 0;
    int width_ = 0, height_ = 0;
    std::array<int, 2> maxViewport_{0, 0};
    int guard_ = 1;         // the larger viewport's factor this frame
    bool guarded_ = false;  // the viewport set is the larger one
    size_t drawCalls_ = 0;
    ClipStack clips_;
    RenderTargetPool targets_;
    std::vector<FilterScope> filterScopes_;
    GLuint frameFramebuffer_ = 0;  // bound when the frame began
    GLuint currentFramebuffer_ = 0;
    ClipStack::MaskDrawer maskDrawer_;
};

}  // namespace platform
