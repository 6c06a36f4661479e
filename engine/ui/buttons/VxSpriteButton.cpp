/*
 * Puts a sprite on a button as its label, either one passed in or a text turned into a picture.
 * The VxText is only a tool for rendering: its pixels are cloned, it is destroyed, and the clone
 * becomes the label's graphic. Changing the text therefore takes another createTextLabel call.
 */
#include "engine/ui/buttons/VxSpriteButton.h"

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxImageFrame.h"
#include "engine/text/VxText.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

VxSpriteButton::VxSpriteButton(double x, double y, std::shared_ptr<VxSprite> label, VxButtonEvent::Callback onClick)
    : VxTypedButton<VxSprite>(x, y, std::move(onClick)), initialLabel_(std::move(label)) {
    for (auto& offset : labelOffsets) offset->add(-1, 4);
}

void VxSpriteButton::postConstruct() {
    VxTypedButton<VxSprite>::postConstruct();
    if (initialLabel_) set_label(initialLabel_);
    // The button keeps no second reference to the label once it has been handed over.
    initialLabel_ = nullptr;
}

VxSpriteButton& VxSpriteButton::createTextLabel(const std::optional<std::string>& text,
                                                const std::optional<std::string>& font, int size, uint32_t color,
                                                const std::string& align) {
    if (!text) return *this;
    auto rendered = VxSprite::create<VxText>(0, 0, frameWidth, *text);
    rendered->setFormat(font, size, color, align);
    rendered->set_alpha(labelAlphas[size_t(status)]);
    // Draws the text before its pixels are read below.
    rendered->drawFrame(true);
    auto pixels = rendered->get_pixels();
    // The clone and the key must be taken before destroy, which ends the text sprite they come
    // from.
    auto copy = pixels ? pixels->clone() : nullptr;
    std::optional<std::string> noted = rendered->graphic ? rendered->graphic->key : std::nullopt;
    rendered->destroy();
    // Without pixels an existing label stays as it was.
    if (!copy) return *this;

    // A label already present is kept and only gets new frames.
    if (!label) set_label(VxSprite::create());
    // A key of its own: the key of the text just destroyed may still name its old graphic.
    auto& cache = BitmapCache::instance();
    auto graphic = cache.add(copy, false, cache.getUniqueKey(noted));
    if (graphic) label->set_frames(VxImageFrame::fromGraphic(graphic));
    return *this;
}

}  // namespace vx
