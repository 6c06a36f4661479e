/*
 * Computes where one object sits against another, each axis on its own: pick a point on the
 * destination, shift by the placed object's size, then add the offset. Mirroring and copying build
 * on the same two points. Once these are dropped, the methods that need them return early.
 */
#include "engine/ui/layout/Anchor.h"

#include "engine/camera/VxObject.h"

namespace vx {

Anchor::Anchor(double xOffset, double yOffset, std::string xSide, std::string ySide, std::string xFlush,
               std::string yFlush)
    : x(std::make_shared<AnchorPoint>(xOffset, std::move(xSide), std::move(xFlush))),
      y(std::make_shared<AnchorPoint>(yOffset, std::move(ySide), std::move(yFlush))) {}

void Anchor::destroy() {
    x = nullptr;
    y = nullptr;
}

void Anchor::anchorThing(VxObject& thing, const VxObject& destination) const {
    if (!x || !y) return;
    double dx = destination.x, dy = destination.y;
    double dw = destination.get_width(), dh = destination.get_height();
    double tw = thing.get_width(), th = thing.get_height();

    // Names that match neither test count as left or top. With a destination at x 100, 200 wide, a
    // thing 50 wide, side and flush "right" and offset -10: 300, less 50 is 250, and x is set to
    // 240.
    double px = x->side == CENTER ? dx + dw * 0.5 : x->side == RIGHT ? dx + dw : dx;
    double py = y->side == BOTTOM ? dy + dh : y->side == CENTER ? dy + dh * 0.5 : dy;
    if (x->flush == CENTER)
        px -= tw * 0.5;
    else if (x->flush == RIGHT)
        px -= tw;
    if (y->flush == BOTTOM)
        py -= th;
    else if (y->flush == CENTER)
        py -= th * 0.5;

    thing.set_x(px + x->offset);
    thing.set_y(py + y->offset);
}

Anchor::Ptr Anchor::getFlipped(bool flipX, bool flipY, Ptr rec) const {
    if (!x || !y) return rec;
    auto side = [](bool flip, const std::string& s) { return flip ? flipAnchorSide(s) : s; };
    // The offset changes sign with the side: 10 in from the left becomes -10 from the right.
    double xOffset = flipX ? -x->offset : x->offset;
    double yOffset = flipY ? -y->offset : y->offset;
    std::string xSide = side(flipX, x->side), xFlush = side(flipX, x->flush);
    std::string ySide = side(flipY, y->side), yFlush = side(flipY, y->flush);
    if (!rec) return std::make_shared<Anchor>(xOffset, yOffset, xSide, ySide, xFlush, yFlush);
    // Everything was copied into locals above, so `rec` may be this very anchor.
    if (!rec->x) rec->x = std::make_shared<AnchorPoint>();
    if (!rec->y) rec->y = std::make_shared<AnchorPoint>();
    *rec->x = AnchorPoint(xOffset, xSide, xFlush);
    *rec->y = AnchorPoint(yOffset, ySide, yFlush);
    return rec;
}

Anchor::Ptr Anchor::clone() const {
    if (!x || !y) return nullptr;
    return std::make_shared<Anchor>(x->offset, y->offset, x->side, y->side, x->flush, y->flush);
}

std::string Anchor::flipAnchorSide(const std::string& side) {
    if (side == LEFT) return RIGHT;
    if (side == RIGHT) return LEFT;
    if (side == TOP) return BOTTOM;
    if (side == BOTTOM) return TOP;
    return side;
}

}  // namespace vx
