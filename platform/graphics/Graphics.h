#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "platform/bitmap/VectorCanvas.h"  // CapsStyle, JointStyle, GradientType, SpreadMethod, ...
#include "platform/geom/BlendMode.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/graphics/Shader.h"
#include "platform/graphics/SharedArray.h"

namespace platform {

class BitmapData;

enum class TriangleCulling { NONE, POSITIVE, NEGATIVE };

// Recorded drawing commands, replayed in order by the renderers.
namespace gfx {

struct BeginFill {
    uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
};
struct BeginGradientFill {
    GradientType type = GradientType::LINEAR;
    std::vector<uint32_t> colors;
    std::vector<double> alphas;
    std::vector<double> ratios;  // 0..255
    Matrix matrix;
    SpreadMethod spread = SpreadMethod::PAD;
    InterpolationMethod interpolation = InterpolationMethod::RGB;
    double focalPointRatio = 0;
};
struct BeginBitmapFill {
    std::shared_ptr<BitmapData> bitmap;
    std::optional<Matrix> matrix;
    bool repeat = true;
    bool smooth = false;
};
struct BeginShaderFill {
    ShaderState shader;  // values as they were when the fill began
    std::optional<Matrix> matrix;
};
struct EndFill {};
struct LineStyle {
    double thickness = std::numeric_limits<double>::quiet_NaN();  // NaN: no line
    uint32_t color = 0;
    double alpha = 1;
    bool pixelHinting = false;
    LineScaleMode scaleMode = LineScaleMode::NORMAL;
    CapsStyle caps = CapsStyle::ROUND;
    JointStyle joints = JointStyle::ROUND;
    double miterLimit = 3;
};
struct MoveTo { double x = 0, y = 0; };
struct LineTo { double x = 0, y = 0; };
struct CurveTo { double controlX = 0, controlY = 0, anchorX = 0, anchorY = 0; };
struct DrawRect { double x = 0, y = 0, width = 0, height = 0; };
struct DrawRoundRect { double x = 0, y = 0, width = 0, height = 0, ellipseWidth = 0, ellipseHeight = 0; };
struct DrawEllipse { double x = 0, y = 0, width = 0, height = 0; };
struct DrawCircle { double x = 0, y = 0, radius = 0; };
struct DrawTriangles {
    std::vector<double> vertices;  // x, y per vertex
    std::vector<int> indices;      // empty: vertices taken in threes
    std::vector<double> uvtData;   // u, v per vertex (or u, v, t)
    TriangleCulling culling = TriangleCulling::NONE;
};
// The values are shared with the arrays they were recorded from, never copied.
struct DrawQuads {
    SharedArray<double> rects;       // x, y, width, height per quad (source region, pixels)
    std::vector<int> indices;        // empty: quad i uses rect i
    SharedArray<double> transforms;  // a, b, c, d, tx, ty per quad

    // Quads that have both a transform and a rect reference.
    size_t count() const {
        size_t byRects = indices.empty() ? rects.size() / 4 : indices.size();
        return std::min(byRects, transforms.size() / 6);
    }
    // x, y, width, height of quad q's source region; null when its index is out of range.
    const double* rect(size_t q) const {
        size_t r = indices.empty() ? q : static_cast<size_t>(indices[q]);
        if (!indices.empty() && indices[q] < 0) return nullptr;
        return (r + 1) * 4 <= rects.size() ? &rects[r * 4] : nullptr;
    }
    const double* transform(size_t q) const { return &transforms[q * 6]; }
};
struct OverrideBlendMode {
    std::optional<BlendMode> blend;  // empty: the display object's own
};

}  // namespace gfx

using GraphicsCommand =
    std::variant<gfx::BeginFill, gfx::BeginGradientFill, gfx::BeginBitmapFill, gfx::BeginShaderFill, gfx::EndFill,
                 gfx::LineStyle, gfx::MoveTo, gfx::LineTo, gfx::CurveTo, gfx::DrawRect, gfx::DrawRoundRect,
                 gfx::DrawEllipse, gfx::DrawCircle, gfx::DrawTriangles, gfx::DrawQuads, gfx::OverrideBlendMode>;

// Vector drawing surface of a Sprite or Shape: records commands in order.
class Graphics {
public:
    void clear();

    void beginFill(uint32_t color, double alpha = 1);
    void beginGradientFill(GradientType type, std::vector<uint32_t> colors, std::vector<double> alphas,
                           std::vector<double> ratios, const Matrix* matrix = nullptr,
                           SpreadMethod spread = SpreadMethod::PAD,
                           InterpolationMethod interpolation = InterpolationMethod::RGB, double focalPointRatio = 0);
    void beginBitmapFill(std::shared_ptr<BitmapData> bitmap, const Matrix* matrix = nullptr, bool repeat = true,
                         bool smooth = false);
    void beginShaderFill(const Shader& shader, const Matrix* matrix = nullptr);
    // A fill with these values, taken as they are.
    void beginShaderFill(ShaderState state, const Matrix* matrix = nullptr);
    void endFill();

    // A NaN thickness turns lines off.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t color = 0, double alpha = 1,
                   bool pixelHinting = false, LineScaleMode scaleMode = LineScaleMode::NORMAL,
                   CapsStyle caps = CapsStyle::ROUND, JointStyle joints = JointStyle::ROUND, double miterLimit = 3);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);

    void drawRect(double x, double y, double width, double height);
    // A NaN ellipseHeight takes ellipseWidth.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawEllipse(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);

    void drawTriangles(std::vector<double> vertices, std::vector<int> indices = {}, std::vector<double> uvtData = {},
                       TriangleCulling culling = TriangleCulling::NONE);
    // Takes a share of the arrays: a later write to them leaves the recorded quads as they were.
    void drawQuads(SharedArray<double> rects, std::vector<int> indices = {}, SharedArray<double> transforms = {});
    void overrideBlendMode(std::optional<BlendMode> blend);

    const std::vector<GraphicsCommand>& commands() const { return commands_; }
    // Changes with every recorded command, so renderers can cache what they made of it.
    uint64_t version() const { return version_; }
    // Local bounds of everything drawn, lines included (empty when nothing is).
    Rectangle getBounds() const;

private:
    void record(GraphicsCommand command);

    std::vector<GraphicsCommand> commands_;
    uint64_t version_ = 0;
};

}  // namespace platform
