/*
 * Draws a text field into the bitmap a sprite shows. regenGraphic is the entry: it settles the
 * size, makes or clears the bitmap, lays down the border copies, fades them if the border has its
 * own alpha, and puts the text on top. The steps share _textMatrix, which carries the offset from
 * one copy to the next, and _formatAdjusted, the scratch format sent to the field. Their order
 * matters: the border passes recolour the field, and the text pass has to set its own colours
 * again.
 */
#include <algorithm>

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/text/VxText.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"
#include "platform/text/TextField.h"
#include "platform/text/Utf8.h"

namespace vx {

platform::BitmapData* VxText::pixelsOfGraphic() const { return graphic ? graphic->bitmap().get() : nullptr; }

// Returns at once unless _regen is set, and clears it at the end, so calls between two changes do
// not redraw.
void VxText::regenGraphic() {
    if (!textField || !_regen) return;
    const double oldWidth = graphic ? graphic->width : 0;
    // With no graphic yet, an empty text gets the gutter's height.
    const double oldHeight = graphic ? graphic->height : VERTICAL_GUTTER;
    // A box wider than any layout (a script's width) is drawn no wider than the text's bound.
    const double newWidth = std::min(textField->width(), platform::kMaxTextWidth + 2 * platform::kTextGutter);
    const double textHeight = textField->textHeight();
    // An emptied text keeps its height.
    const double newHeight = textHeight == 0 ? oldHeight : textHeight + VERTICAL_GUTTER;

    if (oldWidth != newWidth || oldHeight != newHeight) {
        set_height(newHeight);
        auto key = BitmapCache::instance().getUniqueKey("text");
        makeGraphic(platform::toInt32(newWidth), platform::toInt32(newHeight), 0, false, key);
        // Cloned before any text is drawn, so the scratch bitmap starts blank at the graphic's
        // size.
        if (_hasBorderAlpha && pixelsOfGraphic()) _borderPixels = pixelsOfGraphic()->clone();
        frameHeight = platform::toInt32(VxSprite::get_height());
        // The field is made a fifth taller than the sprite: 24 for a height of 20.
        textField->setHeight(VxSprite::get_height() * 1.2);
        _clearRect = {0, 0, newWidth, newHeight};
    } else {
        if (auto* pixels = pixelsOfGraphic()) pixels->fillRect(_clearRect, 0);
        if (_hasBorderAlpha) {
            // A scratch bitmap left from an earlier size is made again at this one.
            if (_borderPixels && _borderPixels->width() == frameWidth && _borderPixels->height() == frameHeight)
                _borderPixels->fillRect(_clearRect, 0);
            else
                _borderPixels = platform::BitmapData::create(frameWidth, frameHeight, true, 0);
        }
    }

    if (!textField->text().empty() && pixelsOfGraphic()) {
        copyTextFormat(_defaultFormat, _formatAdjusted, true);
        // Offsets add up in the matrix, so each redraw starts from none.
        _textMatrix.identity();
        applyBorderStyle();
        applyBorderTransparency();
        applyFormats(_formatAdjusted, false);
        // Alone on the cleared bitmap, the text is copied: blending it over nothing gives the same pixels.
        if (borderStyle == VxTextBorderStyle::NONE && !_hasBorderAlpha)
            copyTextFieldTo(*pixelsOfGraphic());
        else
            drawTextFieldTo(*pixelsOfGraphic());
    }
    _regen = false;
    resetFrame();
}

// Size 4 at quality 0.5 gives 2 passes, 2 apart; a product below 1 still gives one pass at the
// full size.
void VxText::applyBorderStyle() {
    int iterations = std::min(platform::toInt32(borderSize * borderQuality), kMaxBorderPasses);
    if (iterations <= 0) iterations = 1;
    const double delta = borderSize / iterations;
    if (borderStyle != VxTextBorderStyle::NONE) applyFormats(_formatAdjusted, true);

    switch (borderStyle) {
        case VxTextBorderStyle::SHADOW:
            for (int i = 0; i < iterations; ++i) copyTextWithOffset(delta, delta);
            // The copies have moved the matrix by borderSize on both axes; a shadowOffset of (1,
            // 1) brings it back to zero.
            _textMatrix.translate(-shadowOffset->x() * borderSize, -shadowOffset->y() * borderSize);
            break;
        case VxTextBorderStyle::OUTLINE: {
            // The eight neighbours at distance c, walked round the ring.
            double c = delta;
            for (int i = 0; i < iterations; ++i, c += delta) {
                copyTextWithOffset(-c, -c);
                copyTextWithOffset(c, 0);
                copyTextWithOffset(c, 0);
                copyTextWithOffset(0, c);
                copyTextWithOffset(0, c);
                copyTextWithOffset(-c, 0);
                copyTextWithOffset(-c, 0);
                copyTextWithOffset(0, -c);
                // The walk ends at (-c, 0), so this step returns to the centre before the next,
                // wider ring.
                _textMatrix.translate(c, 0);
            }
            break;
        }
        case VxTextBorderStyle::OUTLINE_FAST: {
            // The four diagonal neighbours only.
            double c = delta;
            for (int i = 0; i < iterations; ++i, c += delta) {
                copyTextWithOffset(-c, -c);
                copyTextWithOffset(2 * c, 0);
                copyTextWithOffset(0, 2 * c);
                copyTextWithOffset(-2 * c, 0);
                // From the last corner, (-c, c), back to the centre.
                _textMatrix.translate(c, -c);
            }
            break;
        }
        case VxTextBorderStyle::NONE:
            break;
    }
}

// The copies overlap, so they are drawn opaque and faded once as a whole; fading each one would
// build up where they cross. An alpha byte of 0x80 gives a multiplier of about 0.5.
void VxText::applyBorderTransparency() {
    if (!_hasBorderAlpha || !_borderPixels) return;
    if (!_borderColorTransform) _borderColorTransform.emplace();
    _borderColorTransform->alphaMultiplier = ((borderColor >> 24) & 0xFF) / 255.0;
    _borderPixels->colorTransform(_borderPixels->rect(), *_borderColorTransform);
    pixelsOfGraphic()->draw(*_borderPixels);
}

// Sets the base format over the whole field and then the ranges over it. The format passed in is
// overwritten at each step except for its align, which regenGraphic has filled in.
void VxText::applyFormats(platform::TextFormat& format, bool useBorderColor) {
    copyTextFormat(_defaultFormat, format, false);
    // Unset flags would leave a removed range's bold or italic on the field.
    format.bold = _defaultFormat.bold.value_or(false);
    format.italic = _defaultFormat.italic.value_or(false);
    format.color = useBorderColor ? std::optional<uint32_t>(borderColor & 0xFFFFFF) : _defaultFormat.color;
    textField->setTextFormat(format);

    // The characters the field lays out: ranges past them format nothing.
    const int length = static_cast<int>(platform::utf8::decode(textField->text(), platform::kMaxLaidChars).size());
    for (const auto& entry : _formatRanges.ranges()) {
        if (entry.range.start > length - 1) break;  // sorted by start: nothing later applies
        const auto& rangeFormat = entry.format->format;
        copyTextFormat(rangeFormat, format, false);
        format.color =
            useBorderColor ? std::optional<uint32_t>(entry.format->borderColor & 0xFFFFFF) : rangeFormat.color;
        // An open end of -1 stays -1 and passes the next test. With 5 characters a range of 3 to 9
        // ends at 5, and a range ending before its start is skipped.
        const int end = std::min(entry.range.end, length);
        if (end >= 0 && end < entry.range.start) continue;
        textField->setTextFormat(format, entry.range.start, end);
    }
}

// The offset is relative to the previous copy, not to the text's own place.
void VxText::copyTextWithOffset(double x, double y) {
    _textMatrix.translate(x, y);
    auto* target = _hasBorderAlpha && _borderPixels ? _borderPixels.get() : pixelsOfGraphic();
    drawTextFieldTo(*target);
}

void VxText::drawTextFieldTo(platform::BitmapData& target) {
    if (auto rendered = textField->renderedBitmap()) target.draw(*rendered, &_textMatrix);
}

// Ignores _textMatrix, which is still identity when there is no border.
void VxText::copyTextFieldTo(platform::BitmapData& target) {
    if (auto rendered = textField->renderedBitmap()) target.copyPixels(*rendered, rendered->rect(), {0, 0});
}

void VxText::copyTextFormat(const platform::TextFormat& from, platform::TextFormat& to, bool withAlign) {
    to.font = from.font;
    to.bold = from.bold;
    to.italic = from.italic;
    to.size = from.size;
    to.color = from.color;
    if (withAlign) to.align = from.align;
}

}  // namespace vx
