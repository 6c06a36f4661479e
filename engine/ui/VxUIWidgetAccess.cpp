// What the layout asks of widgets through their interfaces: resizing, texts and params.
#include "engine/ui/VxUI.h"

namespace vx {

bool VxUI::isResizable(const Widget&) { return false; }

bool VxUI::resizeWidget(const Widget&, double, double) { return false; }

void VxUI::changeTexts(const Xml&, const Widget&) const {}

void VxUI::setWidgetParams(const Widget&, const platform::Dynamic&) {}

VxUI::Widget VxUI::tooltipTarget(const Widget& thing) { return thing; }

}  // namespace vx
