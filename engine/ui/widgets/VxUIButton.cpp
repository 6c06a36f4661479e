/*
 * Gives buttons a text label with a look for each state, or an arbitrary sprite as label. For text
 * buttons, postConstruct makes the label and sizes the skin, and each mouse handler runs the base
 * handler before restyling the label. Icons are stamped into a copy of the skin's pixels, with a
 * backup kept so that removeIcon can undo it. Sprite buttons centre their label again after every
 * resize, arranging the members first when the label is a group.
 */
#include "engine/ui/widgets/VxUIButton.h"

#include "engine/assets/VxAssets.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/spritegroup/VxTypedSpriteGroup.h"
#include "engine/ui/util/FontDef.h"
#include "engine/ui/widgets/VxUIText.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"
#include "platform/text/TextField.h"

namespace vx {

using platform::toInt32;

VxUIButton::VxUIButton(double x, double y, std::optional<std::string> text, VxButtonEvent::Callback onClick,
                       bool loadDefault, bool loadBlank, uint32_t color)
    : VxUITypedButton<VxText>(x, y, std::move(onClick)),
      initialText_(std::move(text)),
      loadDefault_(loadDefault),
      loadBlank_(loadBlank),
      initialColor_(color) {}

void VxUIButton::postConstruct() {
    VxUITypedButton<VxText>::postConstruct();
    set_color(initialColor_);
    if (initialText_) {
        auto text = VxSprite::create<VxUIText>(0, 0, 80, *initialText_, 8);
        setLabel(text);
        setLabelFormat(std::nullopt, 8, 0x333333, "center");
    }
    // Set before either sizing call below, so that both run with the flag in place.
    if (loadBlank_) _no_graphic = true;
    if (loadDefault_)
        resize(get_width(), get_height());
    else
        doResize(get_width(), get_height(), loadBlank_);
}

// Gives null both when there is no label and when the label is a VxText but not a VxUIText.
std::shared_ptr<VxUIText> VxUIButton::getLabel() const { return std::dynamic_pointer_cast<VxUIText>(label); }

std::shared_ptr<VxUIText> VxUIButton::setLabel(const std::shared_ptr<VxUIText>& value) {
    set_label(value);
    return getLabel();
}

// Null does not always mean that nothing was done: a label that is not a VxUIText is formatted
// too, yet getLabel returns null for it.
std::shared_ptr<VxUIText> VxUIButton::setLabelFormat(std::optional<std::string> font, int size, uint32_t color,
                                                     std::optional<std::string> alignment,
                                                     std::optional<VxTextBorderStyle> borderStyle, uint32_t borderColor,
                                                     bool embedded) {
    if (!label) return nullptr;
    label->setFormat(std::move(font), size, color, std::move(alignment), borderStyle, borderColor, embedded);
    return getLabel();
}

// Works on a clone stored under its own key, so the icon is not painted into the original skin.
// The backup is taken from the current pixels: call removeIcon before adding another icon, or the
// backup will contain the first one.
void VxUIButton::addIcon(VxSprite& icon, int x, int y, bool center) {
    auto skin = get_pixels();
    if (!skin || !graphic) return;
    _noIconGraphicsBkup = skin->clone();
    auto canvas = skin->clone();
    // An icon without a graphic adds nothing after ",icon:" (its key cannot be read).
    std::string key = graphic->key.value_or("") + ",icon:" + (icon.graphic ? icon.graphic->key.value_or("") : "");
    BitmapCache::instance().add(canvas, false, key);
    const int w = toInt32(get_width()), h = toInt32(get_height());
    VxSprite::loadGraphic(key, true, w, h);
    // Centring replaces the x and y passed in. A 16x16 icon on an 80x20 button goes to 32,2.
    if (center) {
        x = toInt32((get_width() - icon.get_width()) * 0.5);
        y = toInt32((get_height() - icon.get_height()) * 0.5);
    }
    auto pixels = get_pixels();
    auto iconPixels = icon.get_pixels();
    if (!pixels || !iconPixels || h <= 0) return;
    // Frames are stacked downwards, so a skin 60 high on a button 20 high has 3. The check above
    // also keeps this from dividing by zero.
    const int frames = pixels->height() / h;
    for (int j = 0; j < frames; ++j) {
        // Frames after the third reuse the third offset, and a null offset counts as 0,0. With y 2
        // and h 20, frame 1 gets its icon at y 22 plus its offset.
        const auto& offset = labelOffsets[size_t(std::min(j, 2))];
        platform::Point at{double(x + toInt32(offset ? offset->x() : 0)),
                           double(y + h * j + toInt32(offset ? offset->y() : 0))};
        pixels->copyPixels(*iconPixels, iconPixels->rect(), at, nullptr, nullptr, true);
    }
    dirty = true;
}

// Does nothing until addIcon has made a backup. The backup is kept afterwards, so the call can be
// repeated.
void VxUIButton::removeIcon() {
    auto pixels = get_pixels();
    if (!_noIconGraphicsBkup || !pixels) return;
    pixels->fillRect(pixels->rect(), 0);
    pixels->copyPixels(*_noIconGraphicsBkup, _noIconGraphicsBkup->rect(), {0, 0});
    dirty = true;
}

void VxUIButton::changeIcon(VxSprite& icon) {
    removeIcon();
    addIcon(icon);
}

// Builds the copy at 0,0 without the default skin, since copyGraphic supplies one. A label is made
// just when this button has one, and copyStyle then needs it to carry the font over.
std::shared_ptr<VxUIButton> VxUIButton::cloneButton() const {
    std::optional<std::string> text;
    if (label) text = label->text;
    auto copy = VxSprite::create<VxUIButton>(0, 0, text, onUp ? onUp->callback : nullptr, false);
    copy->copyGraphic(*this);
    copy->copyStyle(*this);
    return copy;
}

void VxUIButton::copyStyle(const VxUITypedButton<VxText>& other) {
    VxUITypedButton<VxText>::copyStyle(other);
    auto* button = dynamic_cast<const VxUIButton*>(&other);
    // Any other kind of button passes on just what the base class copies.
    if (!button) return;
    up_style = button->up_style;
    over_style = button->over_style;
    down_style = button->down_style;
    up_toggle_style = button->up_toggle_style;
    over_toggle_style = button->over_toggle_style;
    down_toggle_style = button->down_toggle_style;
    auto from = button->getLabel();
    auto to = getLabel();
    if (!from || !to) return;
    // A custom font is carried over through FontDef; for the default font the format is set
    // without naming one.
    if (from->get_font().find(VxAssets::FONT_DEFAULT) == std::string::npos) {
        FontDef::copyFromVxText(*from).apply(nullptr, to.get());
    } else {
        to->setFormat(std::nullopt, from->get_size(), from->color, from->get_alignment(), from->borderStyle,
                      from->borderColor, from->get_embedded());
    }
}

// Makes the label as wide as the button. Assigning the text size to itself runs its setter again
// after the width changes.
void VxUIButton::resetHelpers() {
    VxUITypedButton<VxText>::resetHelpers();
    if (!label) return;
    const int w = toInt32(get_width());
    label->frameWidth = w;
    label->set_width(w);
    label->set_fieldWidth(w);
    label->set_size(label->get_size());
}

// A missing style leaves the label as the previous state set it. When toggled there is no fallback
// to the normal style, and a style without a colour sets 0 rather than keeping the old one.
void VxUIButton::applyStyle(const Style& normal, const Style& whileToggled) {
    if (!label) return;
    const Style& style = toggled ? whileToggled : normal;
    if (!style) return;
    label->set_color(style->color.value_or(0));
    if (style->border) style->border->apply(*label);
}

void VxUIButton::onUpHandler() {
    VxUITypedButton<VxText>::onUpHandler();
    applyStyle(up_style, up_toggle_style);
}

void VxUIButton::onDownHandler() {
    VxUITypedButton<VxText>::onDownHandler();
    applyStyle(down_style, down_toggle_style);
}

void VxUIButton::onOverHandler() {
    VxUITypedButton<VxText>::onOverHandler();
    applyStyle(over_style, over_toggle_style);
}

// Leaving the button returns to the up style; there is no separate style for out.
void VxUIButton::onOutHandler() {
    VxUITypedButton<VxText>::onOutHandler();
    applyStyle(up_style, up_toggle_style);
}

// The backup is this button's own clone, so it is disposed of here. Clearing the pointer turns a
// later removeIcon into a no-op.
void VxUIButton::destroy() {
    if (_noIconGraphicsBkup) _noIconGraphicsBkup->dispose();
    _noIconGraphicsBkup = nullptr;
    VxUITypedButton<VxText>::destroy();
}

VxUISpriteButton::VxUISpriteButton(double x, double y, std::shared_ptr<VxSprite> label, VxButtonEvent::Callback onClick)
    : VxUITypedButton<VxSprite>(x, y, std::move(onClick)), initialLabel_(std::move(label)) {
    up_color = over_color = down_color = up_toggle_color = over_toggle_color = down_toggle_color = 0xFFFFFFFF;
}

void VxUISpriteButton::postConstruct() {
    VxUITypedButton<VxSprite>::postConstruct();
    if (initialLabel_) set_label(initialLabel_);
    // Dropped after the hand-over, so this field does not keep the sprite alive.
    initialLabel_ = nullptr;
}

void VxUISpriteButton::resize(double width, double height) {
    VxUITypedButton<VxSprite>::resize(width, height);
    autoCenterLabel();
}

// For a group, the first pass centres every member on the group's origin, so old offsets do not
// affect the measured size. The second centres them in that box: members 10 and 30 wide in a group
// 30 wide get x offsets 10 and 0. The base class then places the label as a whole.
void VxUISpriteButton::autoCenterLabel() {
    if (auto group = std::dynamic_pointer_cast<VxTypedSpriteGroup<VxSprite>>(label)) {
        group->forEach([&](const std::shared_ptr<VxSprite>& m) {
            m->set_x(group->x - m->get_width() / 2);
            m->set_y(group->y - m->get_height() / 2);
        });
        const double gw = group->get_width(), gh = group->get_height();
        group->forEach([&](const std::shared_ptr<VxSprite>& m) {
            m->set_x(group->x + (gw - m->get_width()) / 2);
            m->set_y(group->y + (gh - m->get_height()) / 2);
        });
    }
    VxUITypedButton<VxSprite>::autoCenterLabel();
}

}  // namespace vx
