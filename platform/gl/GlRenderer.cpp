/*
 * Turns a walk over the stage's display list into OpenGL draws. render() sets up the frame's GL
 * state and passes this object to the walk, which calls back into the clip, filter and draw
 * methods. Those methods build a mesh or quad instances, choose a program, set its matrix and
 * uniforms, and draw. Vector content that is not plain rectangles is first painted in software and
 * then drawn as a texture. Filtered content goes into an offscreen target that endFilters() passes
 * through each filter program into its parent. The viewport choice, current framebuffer and clip
 * stack are shared by these steps, so their order matters.
 */
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/bitmap/EarlyUploads.h"
#include "platform/bitmap/Png.h"
#include "platform/display/Stage.h"
#include "platform/gl/BlendState.h"
#include "platform/gl/BuiltinShaders.h"
#include "platform/gl/FlagConstants.h"
#include "platform/gl/GuardBand.h"
#include "platform/gl/ShaderUniforms.h"
#include "platform/gl/SolidRects.h"
#include "platform/graphics/VectorReplay.h"

namespace platform {
namespace {

// Units 0 to 15 are used. bindInputs leaves inputs beyond them unbound, and letGoOfDeletedTextures
// rebinds this same range.
constexpr int kMaxTextureUnits = 16;

// Binds to whichever unit is active, so callers select the unit first. Filter and wrap modes
// belong to the texture object, not the draw, so they are set again each time in case the same
// texture was last drawn with others.
void setSampling(GLuint texture, bool smoothing, bool repeat) {
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint filter = smoothing ? GL_LINEAR : GL_NEAREST;
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

}  // namespace

GlRenderer::GlRenderer() {
    textures_ = std::make_unique<TextureCache>();
    // textured() reads these flags when it builds a variant, so they must be found before the call
    // below.
    texturedFlags_ = flagUniforms(kTexturedVertexSource, kTexturedFragmentSource);
    textured(false);
    solid_ = programs_.get(kSolidVertexSource, kSolidFragmentSource);
    meshes_ = std::make_unique<MeshBuffer>();
    quadInstances_ = std::make_unique<QuadInstanceBuffer>();
    // The callback holds this object's address and is handed to the clip stack on each push and
    // pop, which is how a clip gets its mask drawn with the solid program.
    maskDrawer_ = [this](const std::array<Point, 4>& corners) { drawMask(corners); };
    glGenTextures(1, &scratchTexture_);

    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    GLint stencilBits = 0;
    // GL_STENCIL names an attachment of the default framebuffer only; asking for it with another
    // framebuffer bound is a GL error. In that case the count stays 0 and clips are told there is
    // no stencil.
    if (framebuffer == 0)
        glGetFramebufferAttachmentParameteriv(GL_DRAW_FRAMEBUFFER, GL_STENCIL, GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE,
                                              &stencilBits);
    hasStencil_ = stencilBits > 0;
    GLint dims[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, dims);
    maxViewport_ = {int(dims[0]), int(dims[1])};
    // Drains errors the queries above may have raised, so that a later glGetError does not report
    // them against unrelated calls.
    while (glGetError() != GL_NO_ERROR) {
    }
}

GlRenderer::~GlRenderer() { destroy(); }

// Needs the GL context current. The flag is set first, which makes a second call, such as the
// destructor's after an explicit one, return at once. The program pointers held here are dropped
// along with the cache, since a program shared with them would outlive the cache's clear().
void GlRenderer::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    texturedVariants_ = {};
    solid_.reset();
    programs_.clear();
    textures_.reset();
    meshes_.reset();
    quadInstances_.reset();
    targets_.clear();
    glDeleteTextures(1, &scratchTexture_);
}

// The costly flush and finish run only when the sweep reports something removed.
void GlRenderer::releaseUnused() {
    if (destroyed_ || !textures_ || textures_->sweep() == 0) return;
    letGoOfDeletedTextures();
}

void GlRenderer::letGoOfDeletedTextures() {
    // A driver may keep a deleted texture's storage while its own state or a batch of draws
    // still refers to it. Binding the empty texture to every unit, draws of a transparent
    // pixel (they leave the frame as it was) and a finish make the software rasteriser let go.
    for (int unit = 0; unit < kMaxTextureUnits; ++unit) {
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        glBindTexture(GL_TEXTURE_2D, textures_->transparent());
    }
    glActiveTexture(GL_TEXTURE0);
    // render() ends with no vertex array bound, so the buffers have to be bound again before
    // drawing between frames.
    meshes_->bind();
    Mesh mesh = rectMesh(0, 0, 1, 1);
    addOwnerAttributes(mesh, 0, {});
    // drawTextured counts its draws, so the frame's count is put back afterwards and drawCalls()
    // keeps describing the last render.
    const size_t frameDrawCalls = drawCalls_;
    // A threaded rasteriser keeps the textures of a batch of draws until it takes that
    // batch up again for new draws, and it takes up the first idle one: flushed draws in
    // quick succession, a batch each, mostly find the earlier ones busy and reach the rest.
    constexpr int kBatches = 8;
    for (int i = 0; i < kBatches; ++i) {
        drawTextured(mesh, textures_->transparent(), false, false, RenderState{});
        glFlush();
    }
    drawCalls_ = frameDrawCalls;
    glBindVertexArray(0);
    glUseProgram(0);
    glFinish();
}

// Goes on until the pixel budget is used up, no image is waiting, or an upload reports that it has
// not finished. The budget of 1 << 20 is 1048576 pixels, the area of a 1024 by 1024 image.
void GlRenderer::uploadAhead() {
    // Images decoded ahead reach the driver a band of rows at a time, before anything draws them.
    int64_t budget = kEarlyUploadPixels;
    while (budget > 0) {
        // The image begun by an earlier render comes first. Only a weak reference is kept, so an
        // image released meanwhile is passed over and the next one is taken.
        auto bitmap = uploadingAhead_.lock();
        if (!bitmap) bitmap = EarlyUploads::next();
        if (!bitmap) return;
        uploadingAhead_ = bitmap;
        // On false the reference stays set, and the next render resumes the same image. On true it
        // is cleared below and the loop moves to another.
        if (!textures_->uploadAhead(bitmap, budget)) return;
        uploadingAhead_.reset();
    }
}

void GlRenderer::render(Stage& stage) {
    if (destroyed_) return;
    uploadAhead();
    // capture() relies on this: after a frame that was only walked, the framebuffer does not hold
    // that frame.
    drawn_ = pixelsNeeded_;
    if (!pixelsNeeded_) {
        drawCalls_ = 0;
        walkDisplayTree(stage, walkOnly_);
        // Textures of bitmaps gone meanwhile still go, so a long unshot run stays flat.
        textures_->sweep();
        return;
    }
    width_ = stage.stageWidth();
    height_ = stage.stageHeight();
    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    // The frame goes to whatever framebuffer the caller has bound. Filters record this value as
    // their parent, so the outermost one returns its result here.
    frameFramebuffer_ = currentFramebuffer_ = GLuint(framebuffer);
    targets_.resize(width_, height_);
    guard_ = guardFactor(width_, height_, maxViewport_[0], maxViewport_[1]);
    // Must agree with the viewport set on the next line, because placeFor() makes no GL call when
    // it believes the right viewport is already in place.
    guarded_ = false;
    glViewport(0, 0, width_, height_);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The scissor test and the colour and stencil masks also limit glClear, so they are reset
    // before it. State left by an earlier draw would otherwise keep parts of the old frame.
    glDisable(GL_SCISSOR_TEST);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(0xFF);
    // Unpacks 0xRRGGBB into fractions: 0xFF8000 gives red 1.0, green 128 / 255 or about 0.502, and
    // blue 0.
    glClearColor(float((background_ >> 16) & 0xFF) / 255.0f, float((background_ >> 8) & 0xFF) / 255.0f,
                 float(background_ & 0xFF) / 255.0f, 1.0f);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | (hasStencil_ ? GL_STENCIL_BUFFER_BIT : 0));
    meshes_->bind();
    clips_.reset(width_, height_, hasStencil_);
    drawCalls_ = 0;

    walkDisplayTree(stage, *this);
    while (!filterScopes_.empty()) endFilters();
    while (!clips_.empty()) popClip();

    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glUseProgram(0);
    textures_->sweep();
    // Hands the frame to the driver. A window's swap does this too, but the offscreen
    // driver's does not, and the software rasteriser then keeps every queued draw, and
    // the vertex data it reads, for ever.
    glFlush();
}

// Must run before clipMatrix(), which scales to match the viewport chosen here. For an 800 by 600
// frame and a factor of 2, the larger viewport starts at (-400, -300) and measures 1600 by 1200,
// so the frame is its middle part.
void GlRenderer::placeFor(const GlProgram& program) {
    const bool guarded = guard_ > 1 && program.placesThroughMatrix();
    if (guarded == guarded_) return;
    guarded_ = guarded;
    if (guarded)  // centred on the frame: the frame's pixels stay where they were
        glViewport(-width_ * (guard_ - 1) / 2, -height_ * (guard_ - 1) / 2, width_ * guard_, height_ * guard_);
    else
        glViewport(0, 0, width_, height_);
}

// Appends the step from stage pixels to clip space, with y turned upwards. In an 800 by 600 frame,
// stage point (200, 150) becomes (-0.5, 0.5). With a guard factor of 2 it becomes (-0.25, 0.25),
// which the doubled viewport puts back at x = -400 + 0.375 * 1600 = 200.
std::array<float, 16> GlRenderer::clipMatrix(const Matrix& matrix) const {
    Matrix m = matrix;
    // Scaling by a power of two is exact, so the pixels a position lands on do not change.
    const double k = guarded_ ? 1.0 / guard_ : 1.0;
    // The lower limit of 1 avoids a division by zero while no frame size is known, as when
    // textures are released before the first drawn frame.
    m.concat(Matrix{2.0 / std::max(width_, 1) * k, 0, 0, -2.0 / std::max(height_, 1) * k, -k, k});
    return {float(m.a), float(m.b), 0, 0, float(m.c), float(m.d), 0, 0, 0, 0, 1, 0, float(m.tx), float(m.ty), 0, 1};
}

void GlRenderer::pushClip(const Rectangle& rect, const Matrix& matrix) {
    if (!destroyed_) clips_.push(rect, matrix, maskDrawer_);
}

void GlRenderer::popClip() {
    if (!destroyed_) clips_.pop(maskDrawer_);
}

// The scope keeps the framebuffer that was current, so nested filters unwind from the innermost
// outwards, each drawing its result into the target that encloses it.
void GlRenderer::beginFilters(const FilterList& filters, const Rectangle& stageBounds) {
    if (destroyed_) return;
    const RenderTarget& target = targets_.acquire();
    filterScopes_.push_back({filters, stageBounds, target.texture, currentFramebuffer_});
    currentFramebuffer_ = target.framebuffer;
}

// Runs the filters as a chain in which each pass reads the image before it and the last writes to
// the parent. Three working filters use two further targets: image to first, first to second,
// second to parent. A filter without a valid program drops out and the others still run; with none
// left, the image is drawn unchanged.
void GlRenderer::endFilters() {
    if (destroyed_ || filterScopes_.empty()) return;
    // Moved out before the pop, which destroys the stack's own element.
    FilterScope scope = std::move(filterScopes_.back());
    filterScopes_.pop_back();
    // Filters whose program builds, with the shader state they run with.
    std::vector<std::pair<std::shared_ptr<GlProgram>, ShaderState>> passes;
    for (const auto& filter : scope.filters) {
        if (!filter || !filter->shader()) continue;
        ShaderState state = filter->shader()->state();
        std::shared_ptr<GlProgram> program =
            programs_.variant(state.program->vertex, state.program->fragment, flagsOf(*state.program),
                              flagValues(flagsOf(*state.program), state.parameters, false));
        if (program->valid()) passes.emplace_back(std::move(program), std::move(state));
    }
    // The pixels the image covers, within the frame.
    Rectangle area;
    // Rounds outwards to whole pixels and clamps to the frame: bounds from 10.3 to 30.8 give x 10
    // and width 21. Bounds wholly outside give a width or height of zero or less, and
    // drawFilterPass then draws nothing.
    area.x = std::max(0.0, std::floor(scope.stageBounds.x));
    area.y = std::max(0.0, std::floor(scope.stageBounds.y));
    area.width = std::min(double(width_), std::ceil(scope.stageBounds.right())) - area.x;
    area.height = std::min(double(height_), std::ceil(scope.stageBounds.bottom())) - area.y;

    // Starts at 1 for the target beginFilters() acquired, so the release below covers it as well
    // as the intermediate ones.
    size_t taken = 1;
    GLuint source = scope.image;
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number when there are
    // no passes.
    for (size_t i = 0; i + 1 < passes.size(); ++i) {
        const RenderTarget& next = targets_.acquire();
        ++taken;
        drawFilterPass(*passes[i].first, &passes[i].second, source, area);
        source = next.texture;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, scope.parentFramebuffer);
    currentFramebuffer_ = scope.parentFramebuffer;
    if (passes.empty())
        drawFilterPass(textured(false), nullptr, source, area);
    else
        drawFilterPass(*passes.back().first, &passes.back().second, source, area);
    // Comes after the last pass, which still samples one of these targets.
    targets_.release(taken);
}

// Copies the area onto the same pixels of the bound framebuffer, one texel per pixel, which is why
// nearest sampling is enough. The source must have the frame's size, as the texture coordinates
// are fractions of it.
void GlRenderer::drawFilterPass(GlProgram& program, const ShaderState* filter, GLuint source, const Rectangle& area) {
    if (!program.valid() || area.width <= 0 || area.height <= 0) return;
    Mesh mesh = rectMesh(area.x, area.y, area.width, area.height);
    // Targets hold the frame bottom row first.
    float u0 = float(area.x / width_), u1 = float(area.right() / width_);
    // In a 600 pixel high frame, an area from y 150 to 450 gives v0 = 0.75 and v1 = 0.25.
    float v0 = float(1 - area.y / height_), v1 = float(1 - area.bottom() / height_);
    mesh.attributes[1].values = {u0, v0, u1, v0, u1, v1, u0, v1};
    addOwnerAttributes(mesh, 1, {});

    glUseProgram(program.id());
    setOwnUniforms(program, Matrix{}, {});
    glUniform2f(program.uniform("openfl_TextureSize"), float(width_), float(height_));
    glActiveTexture(GL_TEXTURE0);
    setSampling(source, false, false);
    glUniform1i(program.uniform("bitmap"), 0);
    if (filter) {
        // Filter parameters are uploaded after the renderer's own uniforms, so one with the same
        // name replaces the renderer's value.
        for (const ShaderParameter& parameter : filter->parameters) uploadUniform(program, parameter);
        // Unit 0 already holds the source image, so the filter's own "bitmap" input is passed over
        // and the rest start at unit 1.
        bindInputs(program, filter->inputs, 1, "bitmap");
    }
    applyBlend(BlendMode::NORMAL);
    meshes_->draw(program, mesh);
    ++drawCalls_;
}

// The unit number advances only for inputs that are bound, so skipped ones leave no gap: from unit
// 1 with inputs bitmap, mask and noise, skipping bitmap, mask gets 1 and noise 2. Inputs the
// linked program does not use have location -1 and take no unit. Unit 0 is active again on return.
void GlRenderer::bindInputs(GlProgram& program, const std::vector<ShaderInput>& inputs, int unit,
                            std::string_view skip) {
    for (const ShaderInput& input : inputs) {
        GLint location = program.uniform(input.name);
        if (input.name == skip || location < 0 || unit >= kMaxTextureUnits) continue;
        glActiveTexture(GLenum(GL_TEXTURE0 + unit));
        setSampling(textures_->texture(input.input), input.filter == ShaderFilter::LINEAR, false);
        glUniform1i(location, unit++);
    }
    glActiveTexture(GL_TEXTURE0);
}

// Runs from within clip pushes and pops, between content draws. It leaves the solid program in
// use, which is harmless to the draw methods because each selects its own program.
void GlRenderer::drawMask(const std::array<Point, 4>& corners) {
    if (!solid_->valid()) return;
    Mesh mesh = rectMesh(0, 0, 0, 0);
    std::vector<float>& position = mesh.attributes[0].values;
    // The corners are already stage pixels and may form a turned rectangle, so they overwrite the
    // mesh positions and the matrix stays the identity.
    for (int i = 0; i < 4; ++i) {
        position[i * 2] = float(corners[i].x);
        position[i * 2 + 1] = float(corners[i].y);
    }
    glUseProgram(solid_->id());
    placeFor(*solid_);
    glUniformMatrix4fv(solid_->uniform("openfl_Matrix"), 1, GL_FALSE, clipMatrix(Matrix{}).data());
    meshes_->draw(*solid_, mesh);
}

// The program must already be in use, since glUniform calls act on the current one. Names it lacks
// give location -1, which GL ignores, so shaders need not declare them.
void GlRenderer::setOwnUniforms(GlProgram& program, const Matrix& matrix, const ColorTransform& ct) {
    placeFor(program);
    glUniformMatrix4fv(program.uniform("openfl_Matrix"), 1, GL_FALSE, clipMatrix(matrix).data());
    glUniform1i(program.uniform("openfl_HasColorTransform"), changesColour(ct) ? 1 : 0);
}

// Builds each of the two variants at its first use. The result may be a program that failed to
// build, so callers test valid() before drawing.
GlProgram& GlRenderer::textured(bool colourTransform) {
    std::shared_ptr<GlProgram>& program = texturedVariants_[colourTransform ? 1 : 0];
    if (!program)
        program = programs_.variant(kTexturedVertexSource, kTexturedFragmentSource, texturedFlags_,
                                    flagValues(texturedFlags_, {}, colourTransform));
    return *program;
}

// The returned reference stays good while other sources are added, because an unordered_map does
// not move its elements when it grows. Entries are found by id alone, so two different source
// pairs must not share one.
const std::vector<std::string>& GlRenderer::flagsOf(const ShaderProgramSource& source) {
    auto it = fillFlags_.find(source.id);
    if (it == fillFlags_.end()) it = fillFlags_.emplace(source.id, flagUniforms(source.vertex, source.fragment)).first;
    return it->second;
}

// The bind happens here, after the caller has looked up the texture, so uploads made during that
// lookup cannot disturb unit 0 for this draw.
void GlRenderer::drawTextured(const Mesh& mesh, GLuint texture, bool smoothing, bool repeat, const RenderState& state) {
    GlProgram& program = textured(changesColour(state.colorTransform));
    if (!program.valid() || mesh.indices.empty()) return;
    glUseProgram(program.id());
    setOwnUniforms(program, state.matrix, state.colorTransform);
    glActiveTexture(GL_TEXTURE0);
    setSampling(texture, smoothing, repeat);
    glUniform1i(program.uniform("bitmap"), 0);
    applyBlend(state.blend);
    meshes_->draw(program, mesh);
    ++drawCalls_;
}

// Leaves the blend mode to the caller, so drawVector() sets it once for a whole run of rectangles.
void GlRenderer::drawSolid(const Rectangle& rect, const Matrix& matrix, const std::array<float, 4>& premultiplied) {
    if (!solid_->valid()) return;
    glUseProgram(solid_->id());
    placeFor(*solid_);
    glUniformMatrix4fv(solid_->uniform("openfl_Matrix"), 1, GL_FALSE, clipMatrix(matrix).data());
    glUniform4fv(solid_->uniform("color"), 1, premultiplied.data());
    meshes_->draw(*solid_, rectMesh(rect.x, rect.y, rect.width, rect.height));
    ++drawCalls_;
}

// Returns 0 after destroy(), when both buffers are gone.
uint64_t GlRenderer::vertexBytes() const {
    return (meshes_ ? meshes_->vertexBytes() : 0) + (quadInstances_ ? quadInstances_->vertexBytes() : 0);
}

void GlRenderer::drawBitmap(const std::shared_ptr<BitmapData>& bitmap, bool smoothing, const RenderState& state) {
    if (destroyed_ || !bitmap || bitmap->empty()) return;
    Mesh mesh = rectMesh(0, 0, bitmap->width(), bitmap->height());
    addOwnerAttributes(mesh, state.alpha, state.colorTransform);
    drawTextured(mesh, textures_->texture(bitmap), smoothing, false, state);
}

void GlRenderer::drawTriangles(const gfx::DrawTriangles& triangles, const gfx::BeginBitmapFill& fill,
                               const RenderState& state) {
    if (destroyed_ || !fill.bitmap) return;
    Mesh mesh = trianglesMesh(triangles, fill, state.matrix);
    addOwnerAttributes(mesh, state.alpha, state.colorTransform);
    drawTextured(mesh, textures_->texture(fill.bitmap), fill.smooth, fill.repeat, state);
}

void GlRenderer::drawQuads(const gfx::DrawQuads& quads, const gfx::BeginShaderFill& fill, const RenderState& state) {
    const ShaderState& shader = fill.shader;
    if (destroyed_ || !shader.program || quads.count() == 0) return;
    // The input named "bitmap" gives the texture size, or else the first input. Without an image
    // the size is taken as 1 by 1, and openfl_TextureSize receives that too.
    const ShaderInput* main = shader.input("bitmap");
    if (!main && !shader.inputs.empty()) main = &shader.inputs.front();
    int textureWidth = main && main->input ? main->input->width() : 1;
    int textureHeight = main && main->input ? main->input->height() : 1;
    // One record per quad (written for each corner) where the shader allows it and no
    // value differs between a quad's corners; otherwise every corner as a vertex of its own.
    bool instanced = planQuadInstances(quads, shader, quadLayout_);
    const std::vector<std::string>& flags = flagsOf(*shader.program);
    const uint32_t values = flagValues(flags, shader.parameters, changesColour(state.colorTransform));
    std::shared_ptr<GlProgram> program =
        instanced ? quadInstances_->program(programs_, *shader.program, flags, values) : nullptr;
    // A null result means there is no instanced program for this shader, so the batch falls back
    // to separate vertices and the shader's ordinary program.
    if (!program) {
        instanced = false;
        program = programs_.variant(shader.program->vertex, shader.program->fragment, flags, values);
    }
    if (!program->valid()) return;
    Mesh mesh;
    if (!instanced) {
        mesh = quadsMesh(quads, shader, textureWidth, textureHeight);
        if (mesh.indices.empty()) return;
        addOwnerAttributes(mesh, state.alpha, state.colorTransform);
    }

    glUseProgram(program->id());
    setOwnUniforms(*program, state.matrix, state.colorTransform);
    glUniform2f(program->uniform("openfl_TextureSize"), float(textureWidth), float(textureHeight));
    for (const ShaderParameter& parameter : shader.parameters) uploadUniform(*program, parameter);
    // Here the image comes from the shader's own inputs, so binding starts at unit 0, unlike in a
    // filter pass.
    bindInputs(*program, shader.inputs, 0, {});
    applyBlend(state.blend);
    // Instanced quads take alpha and colour transform as one argument, where the mesh carries them
    // on its vertices. If the instanced draw reports failure, the method returns before the draw
    // is counted.
    if (!instanced)
        meshes_->draw(*program, mesh);
    else if (!quadInstances_->draw(*program, quads, quadLayout_, ownerAttributes(state.alpha, state.colorTransform),
                                   textureWidth, textureHeight))
        return;
    ++drawCalls_;
}

void GlRenderer::drawVector(const Graphics& graphics, size_t begin, size_t end, const RenderState& state) {
    if (destroyed_) return;
    const ColorTransform& ct = state.colorTransform;
    // Plain rectangles go straight to the solid program and skip the canvas and texture upload.
    // Those whose final alpha is 0 are not drawn.
    if (auto rects = solidRects(graphics, begin, end)) {
        applyBlend(state.blend);
        for (const SolidRect& r : *rects) {
            std::array<float, 4> colour = fillColour(r, state.alpha, ct);
            if (colour[3] > 0) drawSolid(r.rect, state.matrix, colour);
        }
        return;
    }
    // Anything else is rasterised in software over the part of the stage it covers.
    Rectangle local = graphics.getBounds();
    if (local.isEmpty()) return;
    // Empty when not a number, so nothing is drawn then.
    Rectangle onStage = placedBounds(local, state.matrix);
    const PixelRect& visible = clips_.scissor();
    // Only whole pixels inside the current clip are painted: content from x 10.4 to 50.2 under a
    // clip ending at 40 gives x0 = 10, x1 = 40 and a canvas 30 wide.
    double x0 = std::max(std::floor(onStage.x), double(visible.x));
    double y0 = std::max(std::floor(onStage.y), double(visible.y));
    double x1 = std::min(std::ceil(onStage.right()), double(visible.x + visible.width));
    double y1 = std::min(std::ceil(onStage.bottom()), double(visible.y + visible.height));
    // The area is compared as a double before the casts to int below, so a huge shape is refused
    // without overflowing.
    if (x1 <= x0 || y1 <= y0 || (x1 - x0) * (y1 - y0) > double(BitmapData::kMaxPixels)) return;
    BitmapData canvas(int(x1 - x0), int(y1 - y0), true, 0);
    Matrix placement = state.matrix;
    // Moves stage pixel (x0, y0) to the canvas's pixel (0, 0).
    placement.translate(-x0, -y0);
    ColorTransform tint = ct;
    // The alpha is painted into the canvas here, so the rectangle below is drawn with alpha 1 and
    // no colour transform. Passing them on again would apply them twice.
    tint.alphaMultiplier = state.alpha;
    replayVector(graphics, canvas, placement, tint, begin, end);
    // One texture serves all such drawings in turn. GL carries out commands in order, so earlier
    // draws still show the picture they were issued with.
    TextureCache::upload(scratchTexture_, canvas);
    // The rectangle is already in stage pixels, so only the blend mode is carried over and the
    // matrix keeps its default.
    RenderState placed;
    placed.blend = state.blend;
    Mesh mesh = rectMesh(x0, y0, x1 - x0, y1 - y0);
    addOwnerAttributes(mesh, 1, {});
    drawTextured(mesh, scratchTexture_, false, false, placed);
}

// Reads whichever framebuffer is bound for reading at the time of the call, so it belongs right
// after render(), before anything else is bound or drawn.
std::shared_ptr<BitmapData> GlRenderer::capture() const {
    if (destroyed_ || !drawn_ || width_ <= 0 || height_ <= 0) return nullptr;
    std::vector<uint8_t> bytes(size_t(width_) * size_t(height_) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    std::vector<uint32_t> pixels(size_t(width_) * size_t(height_));
    for (int y = 0; y < height_; ++y) {
        // GL returns the bottom row first, so rows are taken in reverse: in a 600 pixel high
        // frame, picture row 0 comes from read row 599.
        const uint8_t* row = &bytes[size_t(height_ - 1 - y) * size_t(width_) * 4];
        for (int x = 0; x < width_; ++x) {
            const uint8_t* p = row + size_t(x) * 4;
            // Packs bytes 0x12, 0x34, 0x56 as 0xFF123456. The framebuffer's own alpha is dropped
            // and the picture is opaque.
            pixels[size_t(y) * size_t(width_) + size_t(x)] =
                0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | uint32_t(p[2]);
        }
    }
    return BitmapData::fromPixels(width_, height_, std::move(pixels), false);
}

bool GlRenderer::screenshot(const std::string& pngPath) {
    std::shared_ptr<BitmapData> picture = capture();
    if (!picture) {
        std::fprintf(stderr, "Screenshot \"%s\" skipped: no frame drawn.\n", pngPath.c_str());
        return false;
    }
    // A failed save is reported on stderr and returned as false, so it does not end the caller's
    // run.
    try {
        savePng(*picture, pngPath);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "Screenshot \"%s\" failed: %s\n", pngPath.c_str(), e.what());
        return false;
    }
    return true;
}

}  // namespace platform
