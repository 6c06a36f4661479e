/*
 * Makes a 1x1 graphic of colour 0 and then sets the wanted size; construction raises a side below
 * 1 to 1, while resize passes its values on unchanged.
 */
#include "engine/ui/widgets/VxUIRegion.h"

#include <algorithm>

#include "engine/ui/widgets/VxUIWidgetClasses.h"

namespace vx {

VxUIRegion::VxUIRegion(double x, double y, double w, double h) : VxSprite(x, y), initialW_(w), initialH_(h) {}

void VxUIRegion::postConstruct() {
    registerWidgetClasses();
    VxSprite::postConstruct();
    makeGraphic(1, 1, 0);
    set_width(std::max(1.0, initialW_));
    set_height(std::max(1.0, initialH_));
}

void VxUIRegion::resize(double w, double h) {
    set_width(w);
    set_height(h);
}

}  // namespace vx
