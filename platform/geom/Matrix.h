#pragma once
#include <cmath>

#include "platform/geom/Point.h"

namespace platform {

// 2D affine matrix: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    void identity() { *this = Matrix{}; }
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) {
        a *= sx;
        b *= sy;
        c *= sx;
        d *= sy;
        tx *= sx;
        ty *= sy;
    }
    void rotate(double radians) { rotateWith(std::cos(radians), std::sin(radians)); }
    // Rotation from a precomputed cosine and sine (exact quarter turns stay exact).
    void rotateWith(double cos, double sin) {
        double a1 = a * cos - b * sin, b1 = a * sin + b * cos;
        double c1 = c * cos - d * sin, d1 = c * sin + d * cos;
        double tx1 = tx * cos - ty * sin, ty1 = tx * sin + ty * cos;
        a = a1;
        b = b1;
        c = c1;
        d = d1;
        tx = tx1;
        ty = ty1;
    }
    // this = this followed by m.
    void concat(const Matrix& m) {
        Matrix r;
        r.a = a * m.a + b * m.c;
        r.b = a * m.b + b * m.d;
        r.c = c * m.a + d * m.c;
        r.d = c * m.b + d * m.d;
        r.tx = tx * m.a + ty * m.c + m.tx;
        r.ty = tx * m.b + ty * m.d + m.ty;
        *this = r;
    }
    bool invert() {
        double det = a * d - b * c;
        if (det == 0) {
            a = b = c = d = 0;
            tx = -tx;
            ty = -ty;
            return false;
        }
        Matrix r;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        *this = r;
        return true;
    }
    double transformX(double x, double y) const { return a * x + c * y + tx; }
    double transformY(double x, double y) const { return b * x + d * y + ty; }
    Point transformPoint(const Point& p) const { return {transformX(p.x, p.y), transformY(p.x, p.y)}; }

    // Box for gradient fills: maps the unit gradient square (-819.2..819.2) onto w x h rotated by angle.
    void createGradientBox(double width, double height, double rotation = 0, double x = 0, double y = 0) {
        double sx = width / 1638.4, sy = height / 1638.4;
        double cs = std::cos(rotation), sn = std::sin(rotation);
        a = cs * sx;
        b = sn * sy;
        c = -sn * sx;
        d = cs * sy;
        tx = x + width / 2;
        ty = y + height / 2;
    }
    bool operator==(const Matrix&) const = default;
};

}  // namespace platform
