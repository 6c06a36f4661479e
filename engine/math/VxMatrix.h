#pragma once
#include "platform/geom/Matrix.h"

namespace vx {

// The platform matrix with rotations by a known cosine/sine and exact quarter turns.
// Each rotation post-multiplies (rotates the already transformed result) and returns *this.
struct VxMatrix : platform::Matrix {
    VxMatrix() = default;
    VxMatrix(double a, double b = 0, double c = 0, double d = 1, double tx = 0, double ty = 0)
        : platform::Matrix{a, b, c, d, tx, ty} {}

    VxMatrix& rotateWithTrig(double cos, double sin) {
        rotateWith(cos, sin);
        return *this;
    }
    VxMatrix& rotateBy180() {
        a = -a;
        b = -b;
        c = -c;
        d = -d;
        tx = -tx;
        ty = -ty;
        return *this;
    }
    VxMatrix& rotateByPositive90() {
        double a0 = a, c0 = c, tx0 = tx;
        a = -b;
        b = a0;
        c = -d;
        d = c0;
        tx = -ty;
        ty = tx0;
        return *this;
    }
    VxMatrix& rotateByNegative90() {
        double a0 = a, c0 = c, tx0 = tx;
        a = b;
        b = -a0;
        c = d;
        d = -c0;
        tx = ty;
        ty = -tx0;
        return *this;
    }
};

}  // namespace vx
