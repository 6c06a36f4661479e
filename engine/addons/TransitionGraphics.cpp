#include "engine/addons/TransitionGraphics.h"

namespace vx {
namespace {

template <class Bitmap>
std::shared_ptr<const VxBitmapClass> bitmapClass(const char* name) {
    return std::make_shared<const VxBitmapClass>(
        VxBitmapClass{name, [] { return std::shared_ptr<platform::BitmapData>(std::make_shared<Bitmap>()); }});
}

}  // namespace

const std::shared_ptr<const VxBitmapClass>& TransitionTileClasses::square() {
    static const auto cls = bitmapClass<GraphicTransTileSquare>("vx.addons.transition.GraphicTransTileSquare");
    return cls;
}

const std::shared_ptr<const VxBitmapClass>& TransitionTileClasses::circle() {
    static const auto cls = bitmapClass<GraphicTransTileCircle>("vx.addons.transition.GraphicTransTileCircle");
    return cls;
}

const std::shared_ptr<const VxBitmapClass>& TransitionTileClasses::diamond() {
    static const auto cls = bitmapClass<GraphicTransTileDiamond>("vx.addons.transition.GraphicTransTileDiamond");
    return cls;
}

}  // namespace vx
