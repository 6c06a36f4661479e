#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/util/IVxPooled.h"
#include "engine/util/VxArena.h"
#include "engine/util/VxPool.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"

namespace vx {

class VxRect;

// A 2D point, recycled through one pool. A point from weak() is put back by the
// operation it is passed to (the ones below that say "puts a weak argument back").
// Only the points the pool makes go back to it: they alone carry a way back to their
// shared pointer, so every other point (a sprite's, say) stays small.
class VxPoint : public IVxPooled {
public:
    using Ptr = std::shared_ptr<VxPoint>;

    explicit VxPoint(double x = 0, double y = 0);
    ~VxPoint() override = default;

    static VxPool<VxPoint>& pool();
    static Ptr get(double x = 0, double y = 0);
    static Ptr weak(double x = 0, double y = 0);
    // N points made in one allocation, each held by its own pointer; the block lives
    // while any of them is held. They are no pool's: put() leaves them be.
    template <std::size_t N>
    static std::array<Ptr, N> block();

    // Back to the pool unless already there; a point the pool did not make is ignored
    // (the pool's own points override this).
    void put() override {}
    void putWeak() {
        if (_weak) put();
    }
    void destroy() override {}

    double x() const { return x_; }
    double y() const { return y_; }
    virtual VxPoint& set(double x = 0, double y = 0);
    virtual double set_x(double value);
    virtual double set_y(double value);

    VxPoint& add(double x = 0, double y = 0);
    VxPoint& addPoint(VxPoint& point);  // puts a weak argument back
    VxPoint& addPointWeak(const VxPoint& point);
    VxPoint& subtract(double x = 0, double y = 0);
    VxPoint& subtractPoint(VxPoint& point);  // puts a weak argument back
    VxPoint& subtractPointWeak(const VxPoint& point);
    VxPoint& scale(double k);
    VxPoint& floor();
    VxPoint& ceil();
    VxPoint& round();

    VxPoint& copyFrom(VxPoint& point);  // puts a weak argument back
    // Copies into `point`, or into a new pooled point when none is given.
    Ptr copyTo(Ptr point = nullptr) const;
    VxPoint& copyFromFlash(const platform::Point& p);
    platform::Point copyToFlash() const { return {x_, y_}; }
    platform::Point& copyToFlash(platform::Point& p) const;
    platform::Point& addToFlash(platform::Point& p) const;
    platform::Point& subtractFromFlash(platform::Point& p) const;
    Ptr toVector() const { return get(x_, y_); }
    VxPoint& transform(const platform::Matrix& m);

    bool inCoords(double left, double top, double width, double height) const;
    bool inRect(const VxRect& rect) const;
    double distanceTo(VxPoint& point) const;     // puts a weak argument back
    bool equals(VxPoint& point) const;           // puts a weak argument back
    double angleBetween(VxPoint& point) const;   // degrees, 0 up, clockwise; puts a weak argument back
    VxPoint& rotate(VxPoint& pivot, double degrees);  // fast sine/cosine; puts a weak pivot back

    std::string toString() const;

    bool _weak = false;
    bool _inPool = false;

protected:
    double x_ = 0;
    double y_ = 0;
};

template <std::size_t N>
std::array<VxPoint::Ptr, N> VxPoint::block() {
    auto points = std::allocate_shared<std::array<VxPoint, N>>(VxArenaAllocator<std::array<VxPoint, N>>());
    std::array<Ptr, N> out;
    for (std::size_t i = 0; i < N; ++i) out[i] = Ptr(points, &(*points)[i]);
    return out;
}

}  // namespace vx
