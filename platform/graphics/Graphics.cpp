/*
 * Turns drawing calls into a list of commands without drawing anything. The public drawing methods
 * each build one command and pass it to record(), which appends it and raises the version.
 * getBounds() replays the list to measure it, carrying the pen position and line width along as it
 * goes.
 */
#include "platform/graphics/Graphics.h"

#include <algorithm>
#include <cmath>

namespace platform {

void Graphics::record(GraphicsCommand command) {
    commands_.push_back(std::move(command));
    ++version_;
}

// The version goes up here as well and is never reset; otherwise a list refilled to the same
// length could repeat an old version number and pass for what a renderer has cached.
void Graphics::clear() {
    commands_.clear();
    ++version_;
}

// The mask drops anything above the low 24 bits, so 0xFF112233 is stored as 0x112233; opacity
// comes from alpha alone.
void Graphics::beginFill(uint32_t color, double alpha) { record(gfx::BeginFill{color & 0xFFFFFF, alpha}); }

void Graphics::beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                                 std::vector<double> ratios, const Matrix* matrix, SpreadMethod spread,
                                 InterpolationMethod interpolation, double focalPointRatio) {
    gfx::BeginGradientFill fill{type, std::move(colors), std::move(alphas), std::move(ratios), Matrix{},
                                spread, interpolation, focalPointRatio};
    // Without a matrix the gradient keeps a default Matrix, whereas bitmap and shader fills store
    // an empty optional, so a reader of those can tell that none was given.
    if (matrix) fill.matrix = *matrix;
    record(std::move(fill));
}

void Graphics::beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix, bool repeat, bool smooth) {
    gfx::BeginBitmapFill fill{std::move(bitmap), std::nullopt, repeat, smooth};
    if (matrix) fill.matrix = *matrix;
    record(std::move(fill));
}

void Graphics::beginShaderFill(const Shader& shader, const Matrix* matrix) { beginShaderFill(shader.state(), matrix); }

void Graphics::beginShaderFill(ShaderState state, const Matrix* matrix) {
    gfx::BeginShaderFill fill{std::move(state), std::nullopt};
    if (matrix) fill.matrix = *matrix;
    record(std::move(fill));
}

void Graphics::endFill() { record(gfx::EndFill{}); }

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool pixelHinting, LineScaleMode scaleMode,
                         CapsStyle caps, JointStyle joints, double miterLimit) {
    record(gfx::LineStyle{thickness, color & 0xFFFFFF, alpha, pixelHinting, scaleMode, caps, joints, miterLimit});
}

void Graphics::moveTo(double x, double y) { record(gfx::MoveTo{x, y}); }
void Graphics::lineTo(double x, double y) { record(gfx::LineTo{x, y}); }
void Graphics::curveTo(double controlX, double controlY, double anchorX, double anchorY) {
    record(gfx::CurveTo{controlX, controlY, anchorX, anchorY});
}

void Graphics::drawRect(double x, double y, double width, double height) {
    record(gfx::DrawRect{x, y, width, height});
}
void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    // Resolved while recording, so the stored command has NaN here only if ellipseWidth is NaN
    // too.
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    record(gfx::DrawRoundRect{x, y, width, height, ellipseWidth, ellipseHeight});
}
void Graphics::drawEllipse(double x, double y, double width, double height) {
    record(gfx::DrawEllipse{x, y, width, height});
}
void Graphics::drawCircle(double x, double y, double radius) { record(gfx::DrawCircle{x, y, radius}); }

void Graphics::drawTriangles(std::vector<double> vertices, std::vector<int> indices, std::vector<double> uvtData,
                             TriangleCulling culling) {
    record(gfx::DrawTriangles{std::move(vertices), std::move(indices), std::move(uvtData), culling});
}

void Graphics::drawQuads(SharedArray<double> rects, std::vector<int> indices, SharedArray<double> transforms) {
    record(gfx::DrawQuads{std::move(rects), std::move(indices), std::move(transforms)});
}

void Graphics::overrideBlendMode(std::optional<BlendMode> blend) { record(gfx::OverrideBlendMode{blend}); }

namespace {

// Grows a box point by point; `pad` widens each point by half the line thickness.
struct BoundsBuilder {
    // While false, the four edges below hold no real box; the first finite point sets them.
    bool any = false;
    double left = 0, top = 0, right = 0, bottom = 0;

    void add(double x, double y, double pad = 0) {
        // An infinite coordinate would stretch the box without limit, and a NaN in the first point
        // would stay in the edges, since comparisons with NaN are false.
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        if (!any) {
            left = x - pad, right = x + pad, top = y - pad, bottom = y + pad;
            any = true;
            return;
        }
        left = std::min(left, x - pad);
        right = std::max(right, x + pad);
        top = std::min(top, y - pad);
        bottom = std::max(bottom, y + pad);
    }
    // Two opposite corners are enough, and a negative size works because add() takes minima and
    // maxima: x 10 with width -4 and no pad spans 6 to 10.
    void addBox(double x, double y, double w, double h, double pad) {
        add(x, y, pad);
        add(x + w, y + h, pad);
    }
};

}  // namespace

// Walks the whole list on every call. Fill commands are ignored, so a shape counts towards the
// bounds whether or not a fill is active.
Rectangle Graphics::getBounds() const {
    BoundsBuilder box;
    double pad = 0;  // half the current line thickness
    double penX = 0, penY = 0;
    for (const GraphicsCommand& command : commands_) {
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, gfx::LineStyle>) {
                    // Half the thickness lies on each side of the path: thickness 4 pads by 2. NaN
                    // and negative values pad by 0.
                    pad = std::isnan(c.thickness) ? 0 : std::max(c.thickness, 0.0) / 2;
                } else if constexpr (std::is_same_v<T, gfx::MoveTo>) {
                    // Moving only places the pen. The point joins the box when a line or curve
                    // starts from it, so a move that draws nothing does not enlarge the bounds.
                    penX = c.x, penY = c.y;
                } else if constexpr (std::is_same_v<T, gfx::LineTo>) {
                    box.add(penX, penY, pad);
                    box.add(c.x, c.y, pad);
                    penX = c.x, penY = c.y;
                } else if constexpr (std::is_same_v<T, gfx::CurveTo>) {
                    box.add(penX, penY, pad);
                    // A quadratic curve stays inside the triangle of its three points, so the box
                    // always contains it but may be larger. From (0,0) through control (50,100) to
                    // (100,0) the curve peaks at y 50, while the box reaches 100.
                    box.add(c.controlX, c.controlY, pad);
                    box.add(c.anchorX, c.anchorY, pad);
                    penX = c.anchorX, penY = c.anchorY;
                } else if constexpr (std::is_same_v<T, gfx::DrawRect> || std::is_same_v<T, gfx::DrawRoundRect> ||
                                     std::is_same_v<T, gfx::DrawEllipse>) {
                    box.addBox(c.x, c.y, c.width, c.height, pad);
                } else if constexpr (std::is_same_v<T, gfx::DrawCircle>) {
                    box.addBox(c.x - c.radius, c.y - c.radius, 2 * c.radius, 2 * c.radius, pad);
                } else if constexpr (std::is_same_v<T, gfx::DrawTriangles>) {
                    // Takes every x, y pair, whether or not an index uses it, and drops an odd
                    // value at the end. No pad is added for lines.
                    for (size_t i = 0; i + 1 < c.vertices.size(); i += 2) box.add(c.vertices[i], c.vertices[i + 1]);
                } else if constexpr (std::is_same_v<T, gfx::DrawQuads>) {
                    // count() keeps q within the transforms, which transform() does not check
                    // itself.
                    for (size_t q = 0; q < c.count(); ++q) {
                        const double* r = c.rect(q);
                        if (!r) continue;
                        const double* m = c.transform(q);
                        // Only the region's width and height matter, as its x and y locate it in
                        // the source. All four corners are transformed because rotation can make
                        // any of them the extreme: size 20x10 under (0, 1, -1, 0, 100, 50) covers
                        // x 90 to 100 and y 50 to 70.
                        const double corners[4][2] = {{0, 0}, {r[2], 0}, {r[2], r[3]}, {0, r[3]}};
                        for (const auto& p : corners)
                            box.add(m[0] * p[0] + m[2] * p[1] + m[4], m[1] * p[0] + m[3] * p[1] + m[5]);
                    }
                }
            },
            command);
    }
    // With no finite point there is no box, so a default Rectangle is returned.
    if (!box.any) return {};
    return {box.left, box.top, box.right - box.left, box.bottom - box.top};
}

}  // namespace platform
