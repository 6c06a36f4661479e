/*
 * Applies a style to a check box: the box's own colour first, then its label, if there is one.
 */
#include "engine/ui/widgets/CheckStyle.h"

#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"

namespace vx {

void CheckStyle::applyToCheck(VxUICheckBox& check) const {
    if (checkColor) check.set_color(*checkColor);
    if (check.button && check.button->label) apply(*check.button->label);
}

}  // namespace vx
