#pragma once
#include <memory>
#include <string>

#include "engine/util/IVxPooled.h"
#include "engine/util/VxPool.h"
#include "platform/geom/Rectangle.h"

namespace vx {

class VxPoint;

// An axis-aligned rectangle, recycled through one pool like VxPoint; operations
// marked so put a weak argument back.
class VxRect : public IVxPooled, public std::enable_shared_from_this<VxRect> {
public:
    using Ptr = std::shared_ptr<VxRect>;

    explicit VxRect(double x = 0, double y = 0, double width = 0, double height = 0)
        : x(x), y(y), width(width), height(height) {}
    ~VxRect() override = default;

    // The one rectangle pool, made on first use.
    static VxPool<VxRect>& _pool();
    static VxPool<VxRect>& pool() { return _pool(); }
    static Ptr get(double x = 0, double y = 0, double width = 0, double height = 0);
    static Ptr weak(double x = 0, double y = 0, double width = 0, double height = 0);

    void put() override;
    void putWeak() {
        if (_weak) put();
    }
    void destroy() override {}

    double left() const { return x; }
    double right() const { return x + width; }
    double top() const { return y; }
    double bottom() const { return y + height; }
    double set_left(double value);
    double set_right(double value);
    double set_top(double value);
    double set_bottom(double value);
    bool isEmpty() const { return width == 0 || height == 0; }

    VxRect& set(double x = 0, double y = 0, double width = 0, double height = 0);
    VxRect& setPosition(double x, double y);
    VxRect& setSize(double width, double height);
    VxRect& offset(double dx, double dy);
    VxRect& floor();
    VxRect& ceil();
    VxRect& round();

    VxRect& copyFrom(VxRect& rect);  // puts a weak argument back
    VxRect& copyTo(VxRect& rect) const;  // puts a weak target back (and still returns it)
    VxRect& copyFromFlash(const platform::Rectangle& r);
    platform::Rectangle copyToFlash() const { return {x, y, width, height}; }
    platform::Rectangle& copyToFlash(platform::Rectangle& r) const;

    VxRect& union_(VxRect& rect);            // puts a weak argument back
    VxRect& unionWithPoint(VxPoint& point);  // puts a weak argument back
    VxRect& fromTwoPoints(VxPoint& point1, VxPoint& point2);
    // The overlap, written into `result` (taken from the pool when none); a result given by
    // the caller is left untouched when the rectangles do not intersect.
    Ptr intersection(VxRect& rect, Ptr result = nullptr) const;

    bool overlaps(VxRect& rect) const;           // strict; puts a weak argument back
    bool containsPoint(VxPoint& point) const;    // edges included; puts a weak argument back
    bool equals(VxRect& rect) const;             // puts a weak argument back

    std::string toString() const;

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    bool _weak = false;
    bool _inPool = false;
};

}  // namespace vx
