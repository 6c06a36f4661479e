/*
 * Creates UI sprites from assets and sets the label text of buttons, finding the label by the
 * button's run-time type.
 */
#include "engine/ui/widgets/UWidgets.h"

#include "engine/spritegroup/VxTypedSpriteGroup.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/ui/widgets/VxUIText.h"

namespace vx::U {

std::shared_ptr<VxUISprite> fsx(const VxGraphicAsset& asset) { return VxSprite::create<VxUISprite>(0, 0, asset); }

void setButtonLabel(const std::shared_ptr<platform::Object>& button, const std::string& text) {
    if (auto labelled = std::dynamic_pointer_cast<VxUIButton>(button)) {
        if (auto label = labelled->getLabel()) label->set_text(text);
        // A button of this type ends the search here, even when it has no label.
        return;
    }
    auto spriteButton = std::dynamic_pointer_cast<VxUISpriteButton>(button);
    if (!spriteButton) return;
    auto group = std::dynamic_pointer_cast<VxTypedSpriteGroup<VxSprite>>(spriteButton->label);
    if (!group || !group->group) return;
    for (const auto& member : *group->group->members)
        if (auto label = std::dynamic_pointer_cast<VxText>(member)) {
            label->set_text(text);
            // Stops at the first text, so further texts in the group keep theirs.
            return;
        }
}

}  // namespace vx::U
