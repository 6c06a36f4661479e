/*
 * Keeps a platform text field and the sprite's picture of it in step. Setters write to the field
 * or to the default format and raise _regen; drawing, frame, size and hitbox calls go through
 * regenGraphic() first, so a run of changes costs one rebuild. Font, size, colour, weight and
 * alignment reach the field through updateDefaultFormat(). The field lives from the constructor to
 * destroy(), and the methods that use it directly check for null.
 */
#include "engine/text/VxText.h"

#include <algorithm>

#include "engine/assets/VxAssets.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/text/VxTextAlign.h"
#include "engine/text/VxTextMarkup.h"
#include "engine/text/VxTextProperties.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/IntMath.h"
#include "platform/text/Font.h"
#include "platform/text/TextField.h"

namespace vx {

using platform::TextFieldAutoSize;

VxText::VxText(double x, double y, double fieldWidth, std::optional<std::string> initialText, int size,
               bool embeddedFont)
    : VxSprite(x, y) {
    text = initialText.value_or("");
    textField = std::make_shared<platform::TextField>();
    textField->setSelectable(false);
    textField->setMultiline(true);
    textField->setWordWrap(true);
    _defaultFormat.size = size;
    _defaultFormat.color = 0xFFFFFF;
    set_font(VxAssets::FONT_DEFAULT);
    textField->setDefaultTextFormat(_defaultFormat);
    // An empty text still measures one line.
    textField->setText(text.empty() ? " " : text);
    // Comes after the word wrap setting above, because a width of 0 or less turns wrapping off
    // again.
    set_fieldWidth(fieldWidth);
    // set_font() above switched embedding on, so the caller's choice has to be applied after it.
    textField->setEmbedFonts(embeddedFont);
    textField->setSharpness(100);
    textField->setHeight(10);
    set_allowCollisions(NONE);
    set_moves(false);
}

void VxText::postConstruct() {
    VxSprite::postConstruct();
    registerTextClass();
    drawFrame(true);
    // Taken with get() and given back with put() in destroy().
    shadowOffset = VxPoint::get(1, 1);
}

VxText& VxText::setFormat(std::optional<std::string> font, int size, uint32_t color,
                          std::optional<std::string> alignment, std::optional<VxTextBorderStyle> style,
                          uint32_t newBorderColor, bool embeddedFont) {
    if (embeddedFont) set_font(font);
    else if (font) set_systemFont(*font);
    set_size(size);
    set_color(color);
    if (alignment) set_alignment(*alignment);
    // A call without a style falls back to NONE and so removes a border set earlier.
    setBorderStyle(style.value_or(VxTextBorderStyle::NONE), newBorderColor);
    updateDefaultFormat();
    return *this;
}

VxText& VxText::setBorderStyle(VxTextBorderStyle style, uint32_t color, double size, double quality) {
    // The style goes first because the setters after it ask for a rebuild only when the style in
    // force is not NONE.
    set_borderStyle(style);
    set_borderColor(color);
    set_borderSize(size);
    set_borderQuality(quality);
    return *this;
}

VxText& VxText::addFormat(const VxTextFormat::Ptr& format, int start, int end) {
    _formatRanges.add(format, start, end);
    _regen = true;
    return *this;
}

VxText& VxText::removeFormat(const VxTextFormat::Ptr& format, std::optional<int> start, std::optional<int> end) {
    _formatRanges.remove(format, start, end);
    _regen = true;
    return *this;
}

VxText& VxText::clearFormats() {
    _formatRanges.clear();
    // Spreads the default format over the whole text again and marks the picture stale.
    updateDefaultFormat();
    return *this;
}

VxText& VxText::applyMarkup(const std::string& input, const std::vector<VxTextFormatMarkerPair>& rules) {
    if (rules.empty()) return *this;
    // The old ranges count characters of the text about to be replaced, so they go before the new
    // text and its ranges come in.
    clearFormats();
    auto markup = parseMarkup(input, rules);
    set_text(markup.text);
    for (const auto& r : markup.ranges) addFormat(r.format, r.range.start, r.range.end);
    return *this;
}

const std::string& VxText::set_text(const std::string& value) {
    _textNull = false;
    text = value;
    if (textField) {
        // Compared with the field and not with `text`, since the two can differ: an empty initial
        // text leaves a single space in the field.
        bool changed = textField->text() != value;
        textField->setText(value);
        // Keeps a rebuild that is already pending even when this text is the same.
        _regen = _regen || changed;
    }
    return text;
}

const std::string& VxText::set_text(std::nullopt_t) {
    set_text(std::string());
    // Set last, because the call above clears the flag.
    _textNull = true;
    return text;
}

int VxText::set_size(int value) {
    _defaultFormat.size = value;
    updateDefaultFormat();
    return value;
}

int VxText::get_size() const { return platform::toInt32(_defaultFormat.size.value_or(0)); }

const std::string& VxText::set_font(const std::optional<std::string>& value) {
    if (textField) textField->setEmbedFonts(true);
    std::string name = value.value_or(VxAssets::FONT_DEFAULT);
    // A value that names a font asset is replaced by that font's own name; any other value is used
    // as it stands.
    if (value && platform::Assets::exists(*value, platform::AssetType::FONT))
        if (auto font = platform::Assets::getFont(*value)) name = font->fontName();
    _defaultFormat.font = name;
    updateDefaultFormat();
    return _font = name;
}

std::string VxText::set_systemFont(const std::string& value) {
    if (textField) textField->setEmbedFonts(false);
    // _font is left alone, so get_font() still returns the name from the last set_font().
    _defaultFormat.font = value;
    updateDefaultFormat();
    return value;
}

std::string VxText::get_systemFont() const { return _defaultFormat.font.value_or(""); }

bool VxText::get_embedded() const { return textField && textField->embedFonts(); }

bool VxText::set_bold(bool value) {
    // An unset value reads as false, so setting false on a fresh format changes nothing and causes
    // no rebuild.
    if (get_bold() != value) {
        _defaultFormat.bold = value;
        updateDefaultFormat();
    }
    return value;
}

bool VxText::set_italic(bool value) {
    if (get_italic() != value) {
        _defaultFormat.italic = value;
        updateDefaultFormat();
    }
    return value;
}

bool VxText::set_wordWrap(bool value) {
    if (textField && textField->wordWrap() != value) {
        textField->setWordWrap(value);
        _regen = true;
    }
    return value;
}

bool VxText::get_wordWrap() const { return textField && textField->wordWrap(); }

std::string VxText::set_alignment(const std::string& value) {
    _defaultFormat.align = VxTextAlign::toOpenFL(value);
    updateDefaultFormat();
    // Returns the string as given, while get_alignment() reads back the mapped value: an unknown
    // "middle" comes back as "left".
    return value;
}

std::string VxText::get_alignment() const { return VxTextAlign::fromOpenFL(_defaultFormat.align); }

double VxText::set_fieldWidth(double value) {
    if (!textField) return value;
    // Zero or less lets the field take its width from the text, without wrapping; a positive value
    // fixes the width and wraps at it.
    if (value <= 0) {
        textField->setWordWrap(false);
        textField->setAutoSize(TextFieldAutoSize::LEFT);
    } else {
        // Auto-sizing goes off before the width is set, since it would otherwise fit the width to
        // the text.
        textField->setAutoSize(TextFieldAutoSize::NONE);
        textField->setWordWrap(true);
        textField->setWidth(value);
    }
    _regen = true;
    return value;
}

double VxText::get_fieldWidth() const { return textField ? textField->width() : 0; }

bool VxText::set_autoSize(bool value) {
    if (textField) {
        textField->setAutoSize(value ? TextFieldAutoSize::LEFT : TextFieldAutoSize::NONE);
        _regen = true;
    }
    return value;
}

bool VxText::get_autoSize() const { return textField && textField->autoSize() != TextFieldAutoSize::NONE; }

VxTextBorderStyle VxText::set_borderStyle(VxTextBorderStyle style) {
    if (style != borderStyle) _regen = true;
    return borderStyle = style;
}

uint32_t VxText::set_borderColor(uint32_t color) {
    if (borderColor != color && borderStyle != VxTextBorderStyle::NONE) _regen = true;
    // The top byte is the alpha: 0x80FF0000 gives 128 / 255, about 0.5, and sets the flag, while
    // 0xFFFF0000 gives 1 and clears it.
    _hasBorderAlpha = ((color >> 24) & 0xFF) / 255.0 < 1;
    return borderColor = color;
}

double VxText::set_borderSize(double value) {
    if (value != borderSize && borderStyle != VxTextBorderStyle::NONE) _regen = true;
    return borderSize = value;
}

double VxText::set_borderQuality(double value) {
    // Clamped before the comparison, so 1.5 on a quality of 1 does not count as a change.
    value = std::clamp(value, 0.0, 1.0);
    if (value != borderQuality && borderStyle != VxTextBorderStyle::NONE) _regen = true;
    return borderQuality = value;
}

uint32_t VxText::set_color(uint32_t value) {
    // Only the low 24 bits are compared. With a white format, 0x80FFFFFF stops here, and `color`
    // keeps its old value, alpha byte included.
    if (_defaultFormat.color == (value & 0xFFFFFF)) return color;
    _defaultFormat.color = value & 0xFFFFFF;
    color = value;
    updateDefaultFormat();
    return value;
}

void VxText::updateDefaultFormat() {
    if (!textField) return;
    textField->setDefaultTextFormat(_defaultFormat);
    // The default format serves text set later, and this call covers the text already in the
    // field, so both are needed.
    textField->setTextFormat(_defaultFormat);
    _regen = true;
}

void VxText::draw() {
    regenGraphic();
    VxSprite::draw();
}

void VxText::calcFrame(bool forceFramePixels) {
    if (!textField) return;
    // With tile rendering an unforced call does no work here; draw() makes the rebuild itself.
    if (VxG::renderTile && !forceFramePixels) return;
    regenGraphic();
    VxSprite::calcFrame(forceFramePixels);
}

void VxText::drawFrame(bool force) {
    _regen = _regen || force;
    // A stale picture counts as forced, even if the caller did not ask for it.
    VxSprite::drawFrame(_regen);
}

// Sizes are those of the current picture, so a stale one is rebuilt first.
double VxText::get_width() const {
    // The cast lets a const getter carry out the delayed rebuild, so asking for a size can change
    // the sprite's picture.
    const_cast<VxText*>(this)->regenGraphic();
    return VxSprite::get_width();
}

double VxText::get_height() const {
    const_cast<VxText*>(this)->regenGraphic();
    return VxSprite::get_height();
}

void VxText::updateHitbox() {
    regenGraphic();
    VxSprite::updateHitbox();
}

std::shared_ptr<VxFramesCollection> VxText::set_frames(std::shared_ptr<VxFramesCollection> value) {
    VxSprite::set_frames(std::move(value));
    // Frames given here replace the text's picture; a rebuild left pending would draw over them at
    // the next use.
    _regen = false;
    return frames;
}

std::shared_ptr<VxGraphic> VxText::set_graphic(std::shared_ptr<VxGraphic> value) {
    auto old = graphic;
    VxSprite::set_graphic(std::move(value));
    // Tested after the swap, so setting the same graphic again leaves the cache alone. The local
    // copy keeps the old graphic alive until then.
    if (old && old != graphic) BitmapCache::instance().removeIfNoUse(old);
    return graphic;
}

void VxText::updateColorTransform() {
    if (alpha != 1) {
        // Only alpha goes into the transform, because the text colour is already in the format the
        // field draws with.
        colorTransform.alphaMultiplier = alpha;
        useColorTransform = true;
    } else {
        colorTransform.alphaMultiplier = 1;
        useColorTransform = false;
    }
    dirty = true;
}

void VxText::destroy() {
    // With the field gone first, calcFrame() and the setters that check it return early if the
    // base class's destroy() reaches them.
    textField = nullptr;
    _font.clear();
    _defaultFormat = {};
    _formatAdjusted = {};
    if (shadowOffset) shadowOffset->put();
    shadowOffset = nullptr;
    VxSprite::destroy();
}

}  // namespace vx
