/*
 * Gives each embedded image a class descriptor, built on the first request and kept in a
 * function-local static, so repeated calls return the same shared object and start-up order does
 * not matter.
 */
#include "engine/system/PreloaderGraphics.h"

namespace vx {

const std::shared_ptr<const VxBitmapClass>& GraphicLogo::bitmapClass() {
    static const auto cls = makeBitmapClass<GraphicLogo>("vx.system.GraphicLogo");
    return cls;
}

const std::shared_ptr<const VxBitmapClass>& GraphicLogoLight::bitmapClass() {
    static const auto cls = makeBitmapClass<GraphicLogoLight>("vx.system._VxPreloader.GraphicLogoLight");
    return cls;
}

const std::shared_ptr<const VxBitmapClass>& GraphicLogoCorners::bitmapClass() {
    static const auto cls = makeBitmapClass<GraphicLogoCorners>("vx.system._VxPreloader.GraphicLogoCorners");
    return cls;
}

}  // namespace vx
