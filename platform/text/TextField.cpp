/*
 * Keeps a text as code points with a list of format runs, and turns them into a layout and a
 * bitmap on demand. Edits change the characters, runs or box and then call changed(), which marks
 * the layout stale and raises the render version. Reads go through layout(), which rebuilds when
 * stale or when the font generation has moved on. A run stores only its start, so the list must
 * stay sorted, non-empty and begin at 0. With auto-size the layout also writes the box size back.
 */
#include "platform/text/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/bitmap/BitmapData.h"
#include "platform/text/TextRaster.h"
#include "platform/text/Utf8.h"

namespace platform {

namespace {
// Converts a box side to whole pixels, rounding up. The cap is applied before the cast so that a
// huge width cannot overflow int.
int bitmapSide(double v, double most) {
    if (!std::isfinite(v) || v <= 0) return 0;
    return static_cast<int>(std::ceil(std::min(v, most + 2 * kTextGutter)));
}

double sanitizeSize(double v) { return std::isfinite(v) ? std::max(0.0, v) : 0.0; }
}  // namespace

// runs_ copies default_, which relies on default_ being declared before it.
TextField::TextField() : default_(initialTextFormat()), runs_{{0, default_}} {}

void TextField::setText(const std::string& text) {
    text_ = text;
    // text_ keeps the whole string, while chars_ stops at the layout limit.
    chars_ = utf8::decode(text, kMaxLaidChars);
    runs_.assign(1, FormatRun{0, default_});
    changed();
}

void TextField::appendText(const std::string& text) {
    if (text.empty()) return;
    int at = static_cast<int>(chars_.size());
    text_ += text;
    chars_ += utf8::decode(text, kMaxLaidChars - chars_.size());
    // Nothing was decoded, for instance because the limit is reached. A run added now would start
    // past the last character and cover nothing.
    if (static_cast<int>(chars_.size()) == at) {
        changed();
        return;
    }
    // If the last run already has the default format it simply extends over the new characters, as
    // runs store no end.
    if (at == 0)
        runs_.assign(1, FormatRun{0, default_});
    else if (!(runs_.back().format == default_))
        runs_.push_back(FormatRun{at, default_});
    changed();
}

void TextField::setDefaultTextFormat(const TextFormat& format) {
    default_.merge(format);
    // An empty field still has one run, which gives its empty line a height, so it follows the new
    // default.
    if (chars_.empty()) runs_.assign(1, FormatRun{0, default_});
    changed();
}

// With 5 characters, (3, -1) gives [3, 4), (4, 9) gives [4, 5) and (7, -1) gives the empty [5, 5).
std::pair<int, int> TextField::range(int begin, int end) const {
    int n = static_cast<int>(chars_.size());
    if (begin < 0 && end < 0) return {0, n};
    if (begin >= 0 && end < 0) end = begin + 1;
    begin = std::clamp(begin, 0, n);
    end = std::clamp(end, 0, n);
    return {begin, std::max(begin, end)};
}

// Makes a run start at `index`, which must not be negative. With runs at 0 and 5, index 3 inserts
// a run at 3 that copies the format of run 0; index 5 changes nothing.
void TextField::splitRunAt(int index) {
    auto it =
        std::upper_bound(runs_.begin(), runs_.end(), index, [](int i, const FormatRun& r) { return i < r.begin; });
    const FormatRun& owner = *(it - 1);
    if (owner.begin != index) runs_.insert(it, FormatRun{index, owner.format});
}

void TextField::coalesceRuns() {
    std::vector<FormatRun> merged;
    for (FormatRun& r : runs_)
        if (merged.empty() || !(merged.back().format == r.format)) merged.push_back(std::move(r));
    runs_ = std::move(merged);
}

void TextField::setTextFormat(const TextFormat& format, int begin, int end) {
    auto [first, last] = range(begin, end);
    if (first >= last) return;
    // After both splits each run lies wholly inside or outside the range, so whole runs can be
    // merged. Formatting [1, 3) of one run yields starts 0, 1, 3 and changes the middle one. No
    // split happens at the text's end, where it would create an empty run.
    splitRunAt(first);
    if (last < static_cast<int>(chars_.size())) splitRunAt(last);
    for (FormatRun& r : runs_)
        if (r.begin >= first && r.begin < last) r.format.merge(format);
    coalesceRuns();
    changed();
}

TextFormat TextField::getTextFormat(int begin, int end) const {
    auto [first, last] = range(begin, end);
    std::optional<TextFormat> shared;
    for (size_t k = 0; k < runs_.size(); ++k) {
        int runEnd = k + 1 < runs_.size() ? runs_[k + 1].begin : static_cast<int>(chars_.size());
        // An empty range matches the run that holds its position, or the last run at the end of
        // the text, and the loop stops after that one.
        bool touches = first < last ? runs_[k].begin < last && runEnd > first
                                    : runs_[k].begin <= first && (first < runEnd || k + 1 == runs_.size());
        if (!touches) continue;
        if (!shared)
            shared = runs_[k].format;
        else
            shared->intersect(runs_[k].format);
        if (first >= last) break;
    }
    return shared.value_or(default_);
}

void TextField::setWordWrap(bool v) {
    if (wordWrap_ == v) return;
    wordWrap_ = v;
    changed();
}

void TextField::setDisplayAsPassword(bool v) {
    if (password_ == v) return;
    password_ = v;
    changed();
}

void TextField::setAutoSize(TextFieldAutoSize mode) {
    if (autoSize_ == mode) return;
    autoSize_ = mode;
    changed();
}

double TextField::width() const {
    // Layout comes first because auto-size may still change width_.
    layout();
    return width_;
}

double TextField::height() const {
    layout();
    return height_;
}

void TextField::setWidth(double w) {
    // With auto-size on and word wrap off, changed() replaces this at once by the fitted width.
    width_ = sanitizeSize(w);
    changed();
}

void TextField::setHeight(double h) {
    height_ = sanitizeSize(h);
    changed();
}

const TextLayout& TextField::layout() const {
    if (layoutStale_ || fontGeneration_ != FontLibrary::generation()) refreshLayout();
    return layout_;
}

void TextField::refreshLayout() const {
    std::u32string masked;
    // One asterisk per code point keeps the run indices valid. Line breaks are masked as well, so
    // the result is a single paragraph.
    if (password_) masked.assign(chars_.size(), U'*');
    bool fitWidth = autoSize_ != TextFieldAutoSize::NONE && !wordWrap_;
    LayoutInput in{password_ ? masked : chars_, runs_, width_, wordWrap_, fitWidth};
    layout_ = layoutText(in);
    if (autoSize_ != TextFieldAutoSize::NONE) {
        if (fitWidth) width_ = layout_.textWidth + 2 * kTextGutter;
        height_ = layout_.textHeight + 2 * kTextGutter;
    }
    layoutStale_ = false;
    fontGeneration_ = FontLibrary::generation();
}

void TextField::changed() {
    layoutStale_ = true;
    ++renderVersion_;
    if (autoSize_ == TextFieldAutoSize::NONE) return;
    // Auto-size lays out now rather than lazily, because x may have to move. If the width goes
    // from 100 to 60 at x 10, RIGHT sets x to 50 (right edge still 110) and CENTER sets it to 30
    // (middle still 60).
    double before = width_;
    refreshLayout();
    if (autoSize_ == TextFieldAutoSize::RIGHT) setX(x() + before - width_);
    if (autoSize_ == TextFieldAutoSize::CENTER) setX(x() + (before - width_) / 2);
}

int TextField::maxScrollH() const {
    double overflow = textWidth() - (width() - 2 * kTextGutter);
    return overflow > 0 ? static_cast<int>(std::ceil(std::min(overflow, 1e9))) : 0;
}

// Clamped again on reading, since the text may have become shorter after the scroll was set.
int TextField::scrollH() const { return std::min(scrollH_, maxScrollH()); }

void TextField::setScrollH(int pixels) {
    int v = std::clamp(pixels, 0, maxScrollH());
    if (v == scrollH_) return;
    scrollH_ = v;
    ++renderVersion_;
}

std::shared_ptr<BitmapData> TextField::renderedBitmap() {
    // Must precede layout(), which stores the new generation and would hide the difference.
    if (fontGeneration_ != FontLibrary::generation()) ++renderVersion_;
    const TextLayout& laid = layout();
    if (bitmap_ && renderedVersion_ == renderVersion_) return bitmap_;
    int w = bitmapSide(width_, kMaxTextWidth), h = bitmapSide(height_, kMaxTextHeight);
    // A bitmap of the right size is cleared and reused, so holders of the earlier pointer see the
    // new picture.
    if (!bitmap_ || bitmap_->width() != w || bitmap_->height() != h)
        bitmap_ = BitmapData::create(w, h, true, 0);
    else
        bitmap_->fillRect(bitmap_->rect(), 0);
    drawTextLayout(laid, *bitmap_, scrollH());
    renderedVersion_ = renderVersion_;
    return bitmap_;
}

Rectangle TextField::contentBounds() const { return {0, 0, width(), height()}; }

}  // namespace platform
