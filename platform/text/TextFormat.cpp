/*
 * Combines text formats whose fields may each be unset. forEachField() pairs up the fields of two
 * formats; merge() uses it to lay one format over another, and intersect() to keep what two
 * formats share.
 */
#include "platform/text/TextFormat.h"

#include <utility>

namespace platform {

namespace {
// Applies `fn(mine, theirs)` to every field pair of two formats.
template <typename Fn>
void forEachField(TextFormat& a, const TextFormat& b, Fn&& fn) {
    // Each field of TextFormat must be listed here. One left out would be ignored by merge() and
    // intersect(), yet still compared by operator==.
    fn(a.font, b.font);
    fn(a.size, b.size);
    fn(a.color, b.color);
    fn(a.bold, b.bold);
    fn(a.italic, b.italic);
    fn(a.underline, b.underline);
    fn(a.url, b.url);
    fn(a.target, b.target);
    fn(a.align, b.align);
    fn(a.leftMargin, b.leftMargin);
    fn(a.rightMargin, b.rightMargin);
    fn(a.indent, b.indent);
    fn(a.leading, b.leading);
    fn(a.letterSpacing, b.letterSpacing);
    fn(a.blockIndent, b.blockIndent);
    fn(a.bullet, b.bullet);
    fn(a.kerning, b.kerning);
    fn(a.tabStops, b.tabStops);
}
}  // namespace

// Leaves letterSpacing, blockIndent, bullet, kerning and tabStops unset, as they have no
// parameter.
TextFormat::TextFormat(std::optional<std::string> font, std::optional<double> size, std::optional<uint32_t> color,
                       std::optional<bool> bold, std::optional<bool> italic, std::optional<bool> underline,
                       std::optional<std::string> url, std::optional<std::string> target,
                       std::optional<TextFormatAlign> align, std::optional<double> leftMargin,
                       std::optional<double> rightMargin, std::optional<double> indent, std::optional<double> leading)
    : font(std::move(font)),
      size(size),
      color(color),
      bold(bold),
      italic(italic),
      underline(underline),
      url(std::move(url)),
      target(std::move(target)),
      align(align),
      leftMargin(leftMargin),
      rightMargin(rightMargin),
      indent(indent),
      leading(leading) {}

// Sets the remaining five fields by hand so that no field is unset. Merging into such a format
// keeps it complete, because merge() never unsets anything.
TextFormat initialTextFormat() {
    TextFormat f("_sans", 12.0, 0x000000u, false, false, false, std::string(), std::string(), TextFormatAlign::LEFT,
                 0.0, 0.0, 0.0, 0.0);
    f.letterSpacing = 0.0;
    f.blockIndent = 0.0;
    f.bullet = false;
    f.kerning = false;
    f.tabStops = std::vector<int>{};
    return f;
}

void TextFormat::merge(const TextFormat& other) {
    forEachField(*this, other, [](auto& mine, const auto& theirs) {
        // Tests presence, not value: a set `false` replaces `true`, while an unset field changes
        // nothing.
        if (theirs) mine = theirs;
    });
}

void TextFormat::intersect(const TextFormat& other) {
    forEachField(*this, other, [](auto& mine, const auto& theirs) {
        // A set field also differs from an unset one. Sizes 12 and 14 give unset, and a later 12
        // does not bring the value back, so formats can be folded in one after another.
        if (mine != theirs) mine.reset();
    });
}

}  // namespace platform
