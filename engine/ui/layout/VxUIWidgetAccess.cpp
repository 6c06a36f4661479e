// What the layout asks of widgets through their interfaces: resizing, texts and params.
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/ILabeled.h"
#include "engine/ui/interfaces/IResizable.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIText.h"

namespace vx {

// The interface decides, not the concrete widget class; a null widget is simply not resizable.
bool VxUI::isResizable(const Widget& thing) { return bool(std::dynamic_pointer_cast<IResizable>(thing)); }

// The result tells the caller whether the size was applied. A widget without IResizable is left
// untouched.
bool VxUI::resizeWidget(const Widget& thing, double width, double height) {
    auto resizable = std::dynamic_pointer_cast<IResizable>(thing);
    if (!resizable) return false;
    resizable->resize(width, height);
    return true;
}

// "label" goes to the text object inside a labeled widget, while "text" applies only when the
// widget is itself a VxUIText. A missing attribute leaves the current text alone, and both share
// the same context and code for the getText lookup.
void VxUI::changeTexts(const Xml& data, const Widget& thing) const {
    const std::string context = U::xml_str(data, "context", true, "ui"), code = U::xml_str(data, "code", true, "");
    if (const auto label = data.get("label"))
        if (auto labeled = std::dynamic_pointer_cast<ILabeled>(thing))
            if (auto text = labeled->getLabel()) text->set_text(getText(*label, context, true, code));
    if (const auto text = data.get("text"))
        if (auto uiText = std::dynamic_pointer_cast<VxUIText>(thing)) uiText->set_text(getText(*text, context, true, code));
}

// Widgets that take no params are passed over silently.
void VxUI::setWidgetParams(const Widget& thing, const platform::Dynamic& params) {
    if (auto holder = std::dynamic_pointer_cast<IHasParams>(thing)) holder->set_params(params);
}

// A check box hands over its inner button when it has one; other widgets are their own target.
VxUI::Widget VxUI::tooltipTarget(const Widget& thing) {
    if (auto check = std::dynamic_pointer_cast<VxUICheckBox>(thing); check && check->button) return check->button;
    return thing;
}

}  // namespace vx
