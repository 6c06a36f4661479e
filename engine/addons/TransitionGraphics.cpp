/*
 * Builds the bitmap class of each tile shape at the first call of its method and keeps it in a
 * function-local static, so later calls return a reference to the same shared object.
 */
#include "engine/addons/TransitionGraphics.h"

namespace vx {

const std::shared_ptr<const VxBitmapClass>& TransitionTileClasses::square() {
    static const auto cls = makeBitmapClass<GraphicTransTileSquare>("vx.addons.transition.GraphicTransTileSquare");
    return cls;
}

const std::shared_ptr<const VxBitmapClass>& TransitionTileClasses::circle() {
    static const auto cls = makeBitmapClass<GraphicTransTileCircle>("vx.addons.transition.GraphicTransTileCircle");
    return cls;
}

const std::shared_ptr<const VxBitmapClass>& TransitionTileClasses::diamond() {
    static const auto cls = makeBitmapClass<GraphicTransTileDiamond>("vx.addons.transition.GraphicTransTileDiamond");
    return cls;
}

}  // namespace vx
