#pragma once

namespace vx {

// Arc length of the quadratic curve from (x0, y0) through the control point (x1, y1)
// to (x2, y2). Degenerate curves (a straight or doubled-back line) where the closed
// form divides by zero are measured along a fine polyline instead.
double quadCurveLength(double x0, double y0, double x1, double y1, double x2, double y2);

}  // namespace vx
