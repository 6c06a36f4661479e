/*
 * Styles a check box in two independent steps: its own color when one is set, then its button's
 * label through apply.
 */
#include "engine/ui/CheckStyle.h"

#include "engine/ui/VxUIButton.h"
#include "engine/ui/VxUICheckBox.h"

namespace vx {

void CheckStyle::applyToCheck(VxUICheckBox& check) const {
    if (checkColor) check.set_color(*checkColor);
    if (check.button && check.button->label) apply(*check.button->label);
}

}  // namespace vx
