#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

enum class CapsStyle { NONE, ROUND, SQUARE };
enum class JointStyle { MITER, ROUND, BEVEL };
enum class InterpolationMethod { RGB, LINEAR_RGB };
enum class GradientType { LINEAR, RADIAL };
enum class SpreadMethod { PAD, REFLECT, REPEAT };
enum class LineScaleMode { NORMAL, NONE, HORIZONTAL, VERTICAL };

// Rasterises vector drawing commands onto a bitmap, antialiased. Coordinates
// go through `transform`; colours through `colorTransform`. A fill collects
// every path drawn between beginFill/beginGradientFill and endFill (or the
// next begin) and is filled even-odd, closing open figures; lines are stroked
// centred on the path over their fill. The drawing is composited onto the
// bitmap with `blend`, limited to `clip` (bitmap pixels) when given, on
// finish() (also run by the destructor).
class VectorCanvas {
public:
    explicit VectorCanvas(BitmapData& target, const Matrix& transform = {}, const ColorTransform& colorTransform = {},
                          BlendMode blend = BlendMode::NORMAL, const Rectangle* clip = nullptr);
    ~VectorCanvas();
    VectorCanvas(const VectorCanvas&) = delete;
    VectorCanvas& operator=(const VectorCanvas&) = delete;

    void beginFill(uint32_t rgb, double alpha = 1);
    // Stops at ratio / 255 (0..255, ascending), alpha per stop. The box (from
    // Matrix::createGradientBox; identity when null) maps the gradient square
    // -819.2..819.2 onto the drawing: a linear ramp runs along its x axis, a radial
    // one outwards from its centre, starting at the focal point (focalPointRatio
    // -1..1 along x). LINEAR_RGB mixes the colours in linear light.
    void beginGradientFill(GradientType type, const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                           const std::vector<double>& ratios, const Matrix* box = nullptr,
                           SpreadMethod spread = SpreadMethod::PAD,
                           InterpolationMethod interpolation = InterpolationMethod::RGB, double focalPointRatio = 0);
    void endFill();

    // NaN thickness turns lines off; 0 draws hairlines. NORMAL scales the thickness
    // with the transform, NONE keeps it in bitmap pixels.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t rgb = 0, double alpha = 1,
                   LineScaleMode scaleMode = LineScaleMode::NORMAL, CapsStyle caps = CapsStyle::ROUND,
                   JointStyle joints = JointStyle::ROUND, double miterLimit = 3);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic curve through control (cx, cy) to anchor (ax, ay).
    void curveTo(double cx, double cy, double ax, double ay);
    // Cubic curve through two controls to anchor (ax, ay).
    void cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay);
    void drawRect(double x, double y, double width, double height);
    // Corner ellipse ellipseWidth x ellipseHeight (NaN height: same as width).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = std::numeric_limits<double>::quiet_NaN());
    void drawEllipse(double x, double y, double width, double height);
    void drawCircle(double x, double y, double radius);

    // Flushes pending shapes and writes the pixels back into the bitmap.
    void finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace platform
