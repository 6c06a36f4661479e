// What the layout asks of widgets through their interfaces: resizing, texts and params.
#include "engine/ui/VxUI.h"
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/ILabeled.h"
#include "engine/ui/interfaces/IResizable.h"

namespace vx {

// The cast of a null pointer gives null, so a null widget counts as not resizable.
bool VxUI::isResizable(const Widget& thing) { return bool(std::dynamic_pointer_cast<IResizable>(thing)); }

// Returns false and touches nothing when the widget does not implement IResizable or is null. True
// says only that resize was called.
bool VxUI::resizeWidget(const Widget& thing, double width, double height) {
    auto resizable = std::dynamic_pointer_cast<IResizable>(thing);
    if (!resizable) return false;
    resizable->resize(width, height);
    return true;
}

void VxUI::changeTexts(const Xml&, const Widget&) const {}

// Widgets that do not implement IHasParams are passed over silently, so the caller gets no sign
// that the params went unused.
void VxUI::setWidgetParams(const Widget& thing, const platform::Dynamic& params) {
    if (auto holder = std::dynamic_pointer_cast<IHasParams>(thing)) holder->set_params(params);
}

VxUI::Widget VxUI::tooltipTarget(const Widget& thing) { return thing; }

}  // namespace vx
