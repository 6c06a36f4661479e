/*
 * Assembles the closed face of the menu from a background, a text and an arrow button, creating
 * whichever of them was not passed in. The background sets the scale: its height gives the
 * button's square size and its width the size of a default text. The button is then widened to the
 * header's width while its picture is shifted to the right end.
 */
#include "engine/ui/widgets/VxUIDropDownHeader.h"

#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/runtime/IntMath.h"

namespace vx {

VxUIDropDownHeader::VxUIDropDownHeader(double width, std::shared_ptr<VxSprite> background,
                                       std::shared_ptr<VxUIText> text, std::shared_ptr<VxUISpriteButton> button)
    : VxUIGroup(0, 0), background(std::move(background)), text(std::move(text)), button(std::move(button)),
      width_(width) {}

void VxUIDropDownHeader::postConstruct() {
    VxUIGroup::postConstruct();
    if (!background)
        background = VxSprite::create<VxUI9SliceSprite>(0, 0, VxGraphicAsset(VxUIAssets::IMG_BOX),
                                                        platform::Rectangle{0, 0, width_, 20},
                                                        VxUI9SliceSprite::Slice{1, 1, 14, 14});
    if (!button) {
        auto mark = VxSprite::create<VxSprite>(0, 0, VxGraphicAsset(VxUIAssets::IMG_DROPDOWN));
        button = VxSprite::create<VxUISpriteButton>(0, 0, mark);
        auto slice = VxUI9SliceSprite::getRectIntsFromString(VxUIAssets::SLICE9_BUTTON);
        button->loadGraphicSlice9(std::vector<std::string>{VxUIAssets::IMG_BUTTON_THIN}, 80, 20,
                                  VxUISpriteButton::SliceList{VxUISpriteButton::Slice(slice->begin(), slice->end())},
                                  0, -1, false, 18, 18);
    }
    // Resizing to a square comes before the widening below, since that step relies on frameWidth
    // being the width of the picture alone.
    const double side = background->get_height();
    button->resize(side, side);
    button->set_x(background->x + background->get_width() - button->get_width());
    // The hit box spans the header; the picture stays at the right end.
    button->set_width(width_);
    // For a header 120 wide and a frame 20 wide, 100 is taken off the offset, which moves the
    // picture right by 100 while the hit box starts at the left.
    button->offset->set_x(button->offset->x() - (width_ - button->frameWidth));
    button->set_x(offset->x());
    // The label needs the same shift, or the arrow would stay behind at the left end.
    if (button->label) button->label->offset->set_x(button->label->offset->x() + button->offset->x());
    if (!text) text = VxSprite::create<VxUIText>(0, 0, platform::toInt32(background->get_width()));
    // Position and colour are applied to a text passed in as well, replacing what the caller had
    // set.
    text->set_x(2);
    text->set_y(4);
    text->set_color(0xFF000000);
    add(background);
    add(button);
    add(text);
}

void VxUIDropDownHeader::destroy() {
    VxUIGroup::destroy();
    background = VxDestroyUtil::destroy(background);
    text = VxDestroyUtil::destroy(text);
    button = VxDestroyUtil::destroy(button);
}

}  // namespace vx
