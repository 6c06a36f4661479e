#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"

namespace platform {

enum class CapsStyle { NONE, ROUND, SQUARE };
enum class JointStyle { MITER, ROUND, BEVEL };
enum class InterpolationMethod { RGB, LINEAR_RGB };

// Rasterises vector drawing commands onto a bitmap, antialiased. Coordinates
// go through `transform`; colours through `colorTransform`. A fill collects
// every path drawn between beginFill/beginGradientFill and endFill (or the
// next begin) and is filled even-odd, closing open figures; lines are stroked
// centred on the path over their fill. Pixels reach the bitmap on finish()
// (also run by the destructor).
class VectorCanvas {
public:
    explicit VectorCanvas(BitmapData& target, const Matrix& transform = {}, const ColorTransform& colorTransform = {});
    ~VectorCanvas();
    VectorCanvas(const VectorCanvas&) = delete;
    VectorCanvas& operator=(const VectorCanvas&) = delete;

    void beginFill(uint32_t rgb, double alpha = 1);
    // Linear gradient: stops at ratio / 255 (0..255, ascending), alpha per stop,
    // box from Matrix::createGradientBox (identity when null), ends padded.
    void beginGradientFill(const std::vector<uint32_t>& colors, const std::vector<double>& alphas,
                           const std::vector<double>& ratios, const Matrix* box = nullptr,
                           InterpolationMethod interpolation = InterpolationMethod::RGB);
    void endFill();

    // NaN thickness turns lines off; 0 draws hairlines.
    void lineStyle(double thickness = std::numeric_limits<double>::quiet_NaN(), uint32_t rgb = 0, double alpha = 1,
                   CapsStyle caps = CapsStyle::ROUND, JointStyle joints = JointStyle::ROUND, double miterLimit = 3);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic curve through control (cx, cy) to anchor (ax, ay).
    void curveTo(double cx, double cy, double ax, double ay);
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
