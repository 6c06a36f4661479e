#pragma once
#include <string>

#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/IResizable.h"
#include "engine/ui/interfaces/IVxUIWidget.h"
#include "engine/ui/widgets/VxInputText.h"

namespace vx {

// The editable text field as a UI widget: every edit becomes an event on the UI event bus
// ("input_input_text", "delete_input_text", "enter_input_text", "change_input_text").
// Made with VxSprite::create<VxUIInputText>(x, y, width, text, size, textColor, backgroundColor).
class VxUIInputText : public VxInputText, public IVxUIWidget, public IHasParams, public IResizable {
public:
    static inline const std::string CHANGE_EVENT = "change_input_text";
    static inline const std::string ENTER_EVENT = "enter_input_text";
    static inline const std::string DELETE_EVENT = "delete_input_text";
    static inline const std::string INPUT_EVENT = "input_input_text";

    using VxInputText::VxInputText;
    using VxInputText::params;
    std::string className() const override { return "VxUIInputText"; }

    // The field's own setter; the list it makes is also the one seen as a params holder.
    const platform::Dynamic& set_params(const platform::Dynamic& p) override;

    // The box changes; the font size does not.
    void resize(double w, double h) override;
    void onChange(const std::string& action) override;
};

}  // namespace vx
