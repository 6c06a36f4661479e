/*
 * Builds a toggle from a box sprite, a mark and one text button laid over both, so a single click
 * target serves the picture and the label. The constructor only stores its arguments, and
 * postConstruct makes the members and places them. A click runs _clickCheck, which flips the state
 * through set_checked before telling the callback and the event bus. A text change just raises
 * checkbox_dirty, and the next update measures the new text and fits the button to it. The two
 * anchor methods derive the label and button positions from the box, so they have to run again
 * when the box, the text or its offsets change.
 */
#include "engine/ui/widgets/VxUICheckBox.h"

#include "engine/ui/interfaces/VxUIEventBus.h"
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/runtime/IntMath.h"
#include "platform/text/TextField.h"

namespace vx {

using platform::toInt32;

VxUICheckBox::VxUICheckBox(double x, double y, Image box, Image check, std::optional<std::string> label, int labelW,
                           platform::Dynamic params, Callback callback)
    : VxUIGroup(0, 0),
      callback(std::move(callback)),
      boxImage_(std::move(box)),
      checkImage_(std::move(check)),
      labelText_(std::move(label)),
      labelW_(labelW),
      startX_(x),
      startY_(y) {
    set_params(params);
}

// A ready sprite is returned as it is, so strip has no effect on it. A null sprite pointer or an
// empty variant falls through to the fallback asset.
std::shared_ptr<VxSprite> VxUICheckBox::makeImage(const Image& image, const std::string& fallback, bool strip) {
    if (auto* sprite = std::get_if<std::shared_ptr<VxSprite>>(&image); sprite && *sprite) return *sprite;
    VxGraphicAsset asset = fallback;
    if (auto* given = std::get_if<VxGraphicAsset>(&image)) asset = *given;
    auto sprite = VxSprite::create<VxSprite>();
    if (!strip) {
        sprite->loadGraphic(asset);
        return sprite;
    }
    // An animated strip of square frames: as wide as the image is high.
    sprite->loadGraphic(asset);
    // The first load is there to learn the image height, which then serves as frame width and
    // height in the second load. A strip 48 wide and 16 high is thus cut into three frames of 16
    // by 16. Without a graphic the side is 0.
    const int side = sprite->graphic ? sprite->frameHeight : 0;
    sprite->loadGraphic(asset, true, side, side);
    return sprite;
}

void VxUICheckBox::postConstruct() {
    VxUIGroup::postConstruct();
    box = makeImage(boxImage_, VxUIAssets::IMG_CHECK_BOX, true);
    // The button belongs to this check box and stores the click function. Capturing a shared
    // pointer there would make a cycle that keeps both alive, so the function holds a weak one and
    // does nothing once the check box is gone.
    std::weak_ptr<VxUICheckBox> weak = std::static_pointer_cast<VxUICheckBox>(shared_from_this());
    auto click = [weak] {
        if (auto self = weak.lock()) self->_clickCheck();
    };
    button = VxSprite::create<VxUIButton>(0, 0, labelText_, click);
    if (auto label = button->getLabel()) {
        label->setFormat(std::nullopt, 8, 0xFFFFFF, "left", VxTextBorderStyle::OUTLINE);
        label->set_fieldWidth(labelW_);
    }
    button->up_color = button->over_color = button->down_color = 0xFFFFFF;
    button->up_toggle_color = button->over_toggle_color = button->down_toggle_color = 0xFFFFFF;
    // The button starts as wide as box, gap and label field together: a box 16 wide with the
    // default gap of 2 and labelW 100 gives 118.
    const int W = toInt32(box->get_width() + box_space + labelW_);
    const int H = toInt32(box->get_height());
    button->loadGraphicSlice9(std::vector<std::string>{"", "", ""}, W, H, std::nullopt, 0);
    max_width = W;
    mark = makeImage(checkImage_, VxUIAssets::IMG_CHECK_MARK, false);
    add(box);
    add(mark);
    add(button);
    anchorLabelX();
    anchorLabelY();
    mark->set_visible(false);
    checked = false;
    button->setAllLabelOffsets(0, 0);
    set_x(startX_);
    set_y(startY_);
    // These setters anchor again after the move to the start position, because anchorLabelY
    // computes the button's y from the box's current y.
    set_textX(0);
    set_textY(0);
    boxImage_ = {};
    checkImage_ = {};
}

// Changes the state and the mark without calling the callback or sending an event; those belong to
// _clickCheck. It also works before the mark exists.
bool VxUICheckBox::set_checked(bool b) {
    if (mark) mark->set_visible(b);
    return checked = b;
}

bool VxUICheckBox::set_visible(bool value) {
    VxUIGroup::set_visible(value);
    if (mark) mark->set_visible(value && checked);
    return visible;
}

const std::string& VxUICheckBox::set_text(const std::string& s) {
    if (auto label = getLabel()) label->set_text(s);
    checkbox_dirty = true;
    labelText_ = s;
    return *labelText_;
}

std::string VxUICheckBox::get_text() const {
    auto label = getLabel();
    return label ? label->text : "";
}

std::shared_ptr<VxUIText> VxUICheckBox::getLabel() const { return button ? button->getLabel() : nullptr; }

std::shared_ptr<VxUIText> VxUICheckBox::setLabel(const std::shared_ptr<VxUIText>& label) {
    if (!button) return nullptr;
    button->setLabel(label);
    return getLabel();
}

double VxUICheckBox::set_textX(double v) {
    textX = v;
    anchorLabelX();
    return textX;
}

double VxUICheckBox::set_textY(double v) {
    textY = v;
    anchorLabelY();
    return textY;
}

// The label is part of a button that starts at the box, so its offset has to carry the text past
// the box. With a box 16 wide, a gap of 2 and textX 5 the offset is -23.
void VxUICheckBox::anchorLabelX() {
    if (button && button->label && box) button->label->offset->set_x(-(box->get_width() + box_space + textX));
}

// Centres the button on the box and then adds textY. A box 16 high with a button 20 high puts the
// button 2 above the box's y.
void VxUICheckBox::anchorLabelY() {
    if (button && box) button->set_y(box->y + (box->get_height() - button->get_height()) / 2 + textY);
}

void VxUICheckBox::anchorTime(VxTimer&) { anchorLabelY(); }

// Anything but an array is replaced by a new list. Each call appends another "checked" entry,
// whose value stays false here; listeners get the real state as a separate argument of the click
// event.
const platform::Dynamic& VxUICheckBox::set_params(const platform::Dynamic& p) {
    params = p.isArray() ? p : platform::Dynamic::array();
    auto entry = platform::Dynamic::record();
    entry.set("name", "checked");
    entry.set("value", false);
    params.arrayRef()->push_back(entry);
    return params;
}

bool VxUICheckBox::set_skipButtonUpdate(bool b) {
    skipButtonUpdate = b;
    if (button) button->set_skipButtonUpdate(b);
    return b;
}

uint32_t VxUICheckBox::set_color(uint32_t c) {
    if (button && button->label) button->label->set_color(c);
    VxUIGroup::set_color(c);
    return c;
}

// The state flips before the callback runs, so the callback can read the new value in checked. The
// event goes out last and reads checked again, so it reports a change made by the callback.
void VxUICheckBox::_clickCheck() {
    if (!visible) return;
    set_checked(!checked);
    if (callback) callback();
    if (broadcastToVxUI) VxUIEventBus::event(CLICK_EVENT, shared_from_this(), checked, params);
}

// Until a button label exists the dirty flag stays set and the work is retried on the next update.
void VxUICheckBox::update(double elapsed) {
    VxUIGroup::update(elapsed);
    if (!checkbox_dirty || !button || !button->label) return;
    auto label = getLabel();
    // The label is drawn before its text width is read, so that the measurement belongs to the new
    // text. With a box frame of 16, a gap of 2 and text 40 wide, the button becomes 58 wide.
    if (label) label->drawFrame();
    anchorLabelX();
    anchorLabelY();
    const double textWidth = label && label->textField ? label->textField->textWidth() : 0;
    button->set_width(box->frameWidth + box_space + textWidth);
    checkbox_dirty = false;
}

void VxUICheckBox::destroy() {
    VxUIGroup::destroy();
    mark = VxDestroyUtil::destroy(mark);
    box = VxDestroyUtil::destroy(box);
    button = VxDestroyUtil::destroy(button);
}

}  // namespace vx
