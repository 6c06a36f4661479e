/*
 * Runs an editable text field. Key events from the stage reach onKeyDown, which edits the text by
 * character index and reports the result through onChange. Each set_text measures one box per
 * character; scrolling, clicks and caret placement all read those boxes, so they must match the
 * current text. The chain is set_text, onSetTextCheck, calcFrame, set_caretIndex, and the last of
 * these must not call back up it. postConstruct has to run before the field is used, and after
 * destroy the methods that draw, update or take keys return at once.
 */
#include "engine/ui/widgets/VxInputText.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/text/VxTextBorderStyle.h"
#include "engine/timer/VxTimer.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "engine/util/AsciiCase.h"
#include "engine/util/VxDestroyUtil.h"
#include "engine/util/VxUnicodeUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "platform/runtime/Regex.h"
#include "platform/text/TextField.h"

namespace vx {

using platform::toInt32;

namespace {

constexpr int KEY_BACKSPACE = 8, KEY_ENTER = 13, KEY_SHIFT = 16, KEY_CONTROL = 17, KEY_ESCAPE = 27, KEY_END = 35,
              KEY_HOME = 36, KEY_LEFT = 37, KEY_RIGHT = 39, KEY_DELETE = 46, KEY_BACKSLASH = 220;

// Encodes one code point as UTF-8 in one to four bytes. For 0xE9 the two-byte branch gives 0xC0 |
// 3 = 0xC3 and 0x80 | 0x29 = 0xA9. The caller must have ruled out surrogates and values past
// 0x10FFFF.
std::string utf8(uint32_t code) {
    std::string out;
    if (code < 0x80) {
        out += char(code);
    } else if (code < 0x800) {
        out += char(0xC0 | (code >> 6));
        out += char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += char(0xE0 | (code >> 12));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    } else {
        out += char(0xF0 | (code >> 18));
        out += char(0x80 | ((code >> 12) & 0x3F));
        out += char(0x80 | ((code >> 6) & 0x3F));
        out += char(0x80 | (code & 0x3F));
    }
    return out;
}

// Position and length count characters, not bytes, so a multi-byte character is never split.
std::string sub(const std::string& s, int pos, int len) { return VxUnicodeUtil::uSub(s, pos, len); }

}  // namespace

// Only stores the start values; postConstruct applies them, because shared_from_this() cannot be
// used while the constructor runs.
VxInputText::VxInputText(double x, double y, double width, std::optional<std::string> text, int size,
                         uint32_t textColor, uint32_t backgroundColor, bool embeddedFont)
    : VxText(x, y, width, std::nullopt, size, embeddedFont),
      initialText_(std::move(text)),
      initialTextColor_(textColor),
      initialBackground_(backgroundColor) {}

void VxInputText::postConstruct() {
    registerWidgetClasses();
    VxText::postConstruct();
    backgroundColor = initialBackground_;
    // A background colour of 0 means no background, and then neither the background nor the border
    // sprite is created below.
    background = initialBackground_ != 0;
    set_color(initialTextColor_);
    caretColor = initialTextColor_;
    dirty = true;
    makeCaret(caretWidth, get_size() + 2, 0xFFFFFFFF);
    _caretTimer = std::make_shared<VxTimer>();
    caretIndex = 0;
    set_hasFocus(false);
    if (background) {
        fieldBorderSprite = VxSprite::create<VxSprite>(x, y);
        backgroundSprite = VxSprite::create<VxSprite>(x, y);
    }
    if (textField) {
        textField->setWordWrap(false);
        textField->setMultiline(false);
    }
    lines = 1;
    if (auto* stage = VxG::get_stage()) {
        // The listener holds a weak pointer, so the stage's event list does not keep the field
        // alive.
        std::weak_ptr<VxInputText> weak = std::static_pointer_cast<VxInputText>(shared_from_this());
        keyListener_ = stage->listen(platform::KeyboardEvent::KEY_DOWN, [weak](platform::Event& e) {
            auto self = weak.lock();
            auto* key = dynamic_cast<platform::KeyboardEvent*>(&e);
            if (self && key) self->onKeyDown(key->keyCode, key->charCode);
        });
    }
    // Set last, when the caret and the text field's line settings are in place for the measuring
    // and placing that follow.
    set_text(initialText_.value_or(""));
    calcFrame();
}

void VxInputText::makeCaret(int width, int height, uint32_t color) {
    if (!caret) caret = VxSprite::create<VxSprite>();
    caret->makeGraphic(width, height, color);
}

int VxInputText::length() const { return VxUnicodeUtil::uLength(text); }

// Within this class only onKeyDown calls this, after the text has changed, so the callback sees
// the new text. Text set from code does not report.
void VxInputText::onChange(const std::string& action) {
    if (callback) callback(text, action);
}

void VxInputText::onKeyDown(int32_t keyCode, int32_t charCode) {
    if (!hasFocus || destroyed_) return;
    // Both are taken before any edit, so the index sums below keep using the old length and caret
    // position.
    const int L = length(), C = caretIndex;
    switch (keyCode) {
        case KEY_SHIFT:
        case KEY_CONTROL:
        case KEY_ESCAPE:
        case KEY_BACKSLASH:
            // These keys return before the character code is looked at, so they neither edit the
            // text nor report an action.
            return;
        case KEY_LEFT:
            if (C > 0) {
                set_caretIndex(C - 1);
                // Setting the same text again runs onSetTextCheck, which scrolls the field to the
                // new caret position.
                set_text(text);
            }
            return;
        case KEY_RIGHT:
            if (C < L) {
                set_caretIndex(C + 1);
                set_text(text);
            }
            return;
        case KEY_END:
            set_caretIndex(L);
            set_text(text);
            return;
        case KEY_HOME:
            set_caretIndex(0);
            set_text(text);
            return;
        case KEY_BACKSPACE:
            if (C > 0) {
                // The caret moves first so that set_text scrolls to its new place. With "abcd" and
                // the caret at 2, the caret goes to 1 and the text becomes "a" + "cd".
                set_caretIndex(C - 1);
                set_text(sub(text, 0, C - 1) + sub(text, C, L - C));
                onChange(BACKSPACE_ACTION);
            }
            return;
        case KEY_DELETE:
            if (L > 0 && C >= 0 && C < L) {
                // Removes the character after the caret, which stays where it is: "abcd" with the
                // caret at 1 becomes "a" + "cd".
                set_text(sub(text, 0, C) + sub(text, C + 1, L - C - 1));
                onChange(DELETE_ACTION);
            }
            return;
        case KEY_ENTER:
            // Enter only reports; no line break is inserted.
            onChange(ENTER_ACTION);
            return;
        default:
            break;
    }
    // Codes that are no Unicode character (surrogate halves, past U+10FFFF) insert nothing.
    if (charCode <= 0 || charCode > 0x10FFFF || (charCode >= 0xD800 && charCode <= 0xDFFF)) return;
    // Only the typed character is filtered here; the setters for mode, case and pattern have
    // already filtered the text in place.
    const std::string typed = filter(utf8(uint32_t(charCode)));
    if (typed.empty()) return;
    if (maxLength != 0 && L + VxUnicodeUtil::uLength(typed) >= maxLength) return;
    // A caret index of -1 stands for the end of the text.
    const int at = C < 0 ? L : C;
    // The text goes in before the caret moves: the old index now names the inserted character, so
    // set_text scrolls that one into view, and set_caretIndex then finds its new box.
    set_text(insertSubstring(text, typed, at));
    set_caretIndex(at + 1);
    onChange(INPUT_ACTION);
}

// Changes the case first and the character class second, so a custom pattern sees the re-cased
// text. The case rule applies even with NO_FILTER.
std::string VxInputText::filter(const std::string& value) const {
    std::string out = value;
    if (forceCase == UPPER_CASE) out = toUpperAscii(out);
    if (forceCase == LOWER_CASE) out = toLowerAscii(out);
    if (filterMode == NO_FILTER) return out;
    // The pattern names what is removed, not what is kept: ONLY_NUMERIC turns "a1b2" into "12".
    std::string pattern;
    switch (filterMode) {
        case ONLY_ALPHA: pattern = "[^a-zA-Z]*"; break;
        case ONLY_NUMERIC: pattern = "[^0-9]*"; break;
        case ONLY_ALPHANUMERIC: pattern = "[^a-zA-Z0-9]*"; break;
        case CUSTOM_FILTER:
            // No pattern set: the text stays as it is.
            if (!customFilterPattern) return out;
            pattern = *customFilterPattern;
            break;
        default: throw std::runtime_error("VxInputText: Unknown filterMode (" + std::to_string(filterMode) + ")");
    }
    return platform::Regex(pattern, platform::Regex::Global).replace(out, "");
}

// The index counts characters, and one at or past the end appends: "abc" with "X" at 1 gives
// "aXbc", at 3 "abcX".
std::string VxInputText::insertSubstring(const std::string& value, const std::string& insert, int index) {
    const int len = VxUnicodeUtil::uLength(value);
    if (index >= len) return value + insert;
    return sub(value, 0, index) + insert + sub(value, index, len - index);
}

std::string VxInputText::getAlignStr() const {
    std::string align = get_alignment();
    return align.empty() ? "left" : align;
}

const std::string& VxInputText::set_text(const std::string& given) {
    // A copy: the field is emptied below, and the text given may be the field's own.
    const std::string value = given;
    // Read before the field's text is replaced, so that onSetTextCheck starts from the scroll
    // position the user last saw.
    if (textField) lastScroll = textField->scrollH();
    VxText::set_text(value);
    if (!textField || destroyed_) return text;
    const size_t n = size_t(VxUnicodeUtil::uLength(value));
    prepareCharBoundaries(n);
    // Adds the characters one by one and takes the growth in width as each one's box. If the total
    // width goes from 6 to 11, the second box starts at 2 + 6 = 8 and is 5 wide. All boxes share
    // the height measured after the first character.
    textField->setText("");
    double previous = 0, height = 0;
    for (size_t i = 0; i < n; ++i) {
        textField->appendText(sub(value, int(i), 1));
        const double w = textField->textWidth();
        if (i == 0) height = textField->textHeight();
        _charBoundaries[i]->set(2 + previous, 2, w - previous, height);
        previous = w;
    }
    textField->setText(value);
    onSetTextCheck();
    return text;
}

// The rectangles come from a pool, so surplus ones are handed back with put() before they leave
// the list, and existing ones are reused.
void VxInputText::prepareCharBoundaries(size_t numChars) {
    while (_charBoundaries.size() > numChars) {
        _charBoundaries.back()->put();
        _charBoundaries.pop_back();
    }
    while (_charBoundaries.size() < numChars) _charBoundaries.push_back(VxRect::get());
}

// Scrolls just far enough to show the character at the caret, or the last one when the index is
// negative. With a width of 100 and no scroll, a right edge at 130 gives a scroll of 130 - 98 =
// 32. A left edge at 20 under a scroll of 40 gives 18. Without text there is no box, and scroll
// and frame stay as they are.
void VxInputText::onSetTextCheck() {
    auto bounds = getCharBoundaries(caretIndex < 0 ? int(_charBoundaries.size()) - 1 : caretIndex);
    if (!bounds || !textField) return;
    const double right = bounds->x + bounds->width, left = bounds->x, wf = textField->width();
    // The numbers are copied out above because the rectangle must not be read once it is back in
    // the pool.
    bounds->put();
    int scroll = lastScroll;
    if (right > lastScroll + wf - 2)
        scroll = -toInt32(wf - 2 - right);
    else if (left < lastScroll)
        scroll = toInt32(left) - 2;
    textField->setScrollH(scroll);
    calcFrame();
}

// Returns a pooled copy that the caller must put() back, or null for a negative index or empty
// text. An index past the end gives the last character's box.
VxRect::Ptr VxInputText::getCharBoundaries(int charIndex) const {
    if (charIndex < 0 || _charBoundaries.empty()) return nullptr;
    const auto& r = _charBoundaries[std::min(size_t(charIndex), _charBoundaries.size() - 1)];
    return VxRect::get(r->x, r->y, r->width, r->height);
}

// Takes X relative to the field's left edge and ignores the second coordinate. A point past the
// text gives the index after the last character, and any other miss gives 0.
int VxInputText::getCharIndexAtPoint(double X, double) {
    if (!textField) return 0;
    // Converts to the coordinates of the boxes, which ignore scrolling and start at 2.
    X += textField->scrollH() + 2;
    const double wf = textField->width(), tw = textField->textWidth();
    if (!_charBoundaries.empty() && tw <= wf) {
        // The boxes are laid out as if left-aligned, so the free space before the text is taken
        // off. With a width of 100 and text 40 wide, that is 60 for right and 30 for center.
        const std::string align = getAlignStr();
        if (align == "right") X = X - wf + tw;
        if (align == "center") X = X - wf / 2 + tw / 2;
    }
    for (size_t i = 0; i < _charBoundaries.size(); ++i) {
        const auto& r = _charBoundaries[i];
        // On an edge shared by two boxes the left character wins.
        if (r->x <= X && X <= r->x + r->width) return int(i);
    }
    if (!_charBoundaries.empty() && X > tw) return int(_charBoundaries.size());
    return 0;
}

int VxInputText::getCaretIndex() {
    if (!VxG::mouse) return 0;
    auto at = VxG::mouse->getWorldPosition();
    const int index = getCharIndexAtPoint(at->x() - x, at->y() - y);
    at->put();
    return index;
}

// Stores the index and moves the caret sprite to it. It needs boxes that match the current text,
// and calcFrame calls it again whenever the frame is rebuilt.
int VxInputText::set_caretIndex(int newCaretIndex) {
    caretIndex = newCaretIndex;
    if (!caret || !textField) return caretIndex;
    const double wf = textField->width(), tw = textField->textWidth();
    double offset = 0;
    const std::string align = getAlignStr();
    if (align == "center") {
        // Finds where aligned text starts. With a width of 100, text 40 wide and no scroll, center
        // gives (100 - 2 - 40) / 2 = 29 and right gives 100 - 2 - 40 - 2 = 56.
        offset = (wf - 2 - tw) / 2 + textField->scrollH() / 2.0;
        if (offset <= 1) offset = 0;
    } else if (align == "right") {
        offset = std::max(0.0, wf - 2 - tw - 2);
    }
    const int L = length();
    // An index can be left over from a longer text: 6 with only 4 characters becomes -1, which
    // typing treats as the end.
    if (caretIndex > L + 1) caretIndex = -1;
    if (caretIndex != -1) {
        VxRect::Ptr bounds;
        // Before a character the caret takes that character's left edge; at the end it takes the
        // right edge of the last one. Empty text has no box and falls through to the fixed start
        // position.
        if (caretIndex < L && (bounds = getCharBoundaries(caretIndex))) {
            caret->set_x(offset + bounds->x + x);
            caret->set_y(bounds->y + y);
        } else if (caretIndex >= L && (bounds = getCharBoundaries(caretIndex - 1))) {
            caret->set_x(offset + bounds->x + bounds->width + x);
            caret->set_y(bounds->y + y);
        } else if (text.empty()) {
            caret->set_x(x + offset + 2);
            caret->set_y(y + 2);
        }
        if (bounds) bounds->put();
    }
    // The boxes do not know about scrolling, so it is taken off here.
    caret->set_x(caret->x - textField->scrollH());
    // Keeps the caret of a single-line field inside the right edge.
    if (lines == 1 && caret->x + caret->get_width() > x + get_width()) caret->set_x(x + get_width() - 2);
    return caretIndex;
}

// Starts or stops the blinking and shows or hides the caret. Setting focus on a field that already
// has it changes nothing, so a further click keeps the caret where it was placed.
bool VxInputText::set_hasFocus(bool newFocus) {
    if (destroyed_) return hasFocus = false;
    if (newFocus) {
        if (hasFocus != newFocus) {
            std::weak_ptr<VxInputText> weak = std::static_pointer_cast<VxInputText>(shared_from_this());
            // The old timer is cancelled before it is replaced; otherwise two timers could toggle
            // the same caret.
            if (_caretTimer) _caretTimer->cancel();
            _caretTimer = std::make_shared<VxTimer>();
            _caretTimer->start(
                0.5,
                [weak](VxTimer& timer) {
                    if (auto self = weak.lock()) self->toggleCaret(timer);
                },
                0);
            if (caret) caret->set_visible(true);
            // Gaining focus puts the caret after the last character; calcFrame below moves the
            // sprite there.
            caretIndex = length();
        }
    } else {
        if (caret) caret->set_visible(false);
        if (_caretTimer) _caretTimer->cancel();
    }
    // Compares with the old state, so hasFocus may only be assigned afterwards.
    if (newFocus != hasFocus) calcFrame();
    return hasFocus = newFocus;
}

void VxInputText::toggleCaret(VxTimer&) {
    if (caret && !destroyed_) caret->set_visible(!caret->visible);
}

int VxInputText::set_size(int value) {
    VxText::set_size(value);
    if (caret) makeCaret(1, toInt32(double(value)) + 2, 0xFFFFFFFF);
    return value;
}

int VxInputText::set_lines(int l) {
    // Zero lines is refused and leaves the field unchanged.
    if (l == 0) return 0;
    if (textField) {
        textField->setWordWrap(l > 1);
        textField->setMultiline(l > 1);
    }
    lines = l;
    calcFrame();
    return l;
}

int VxInputText::set_maxLength(int v) {
    maxLength = v;
    // Shortens text that is already too long, counted in characters: "abcdef" with a limit of 4
    // becomes "abcd". A limit of 0 means none.
    if (v > 0 && length() > v) set_text(sub(text, 0, v));
    return v;
}

int VxInputText::set_filterMode(int m) {
    const int old = filterMode;
    // Set before filtering, because filter() reads the member. It throws on an unknown mode before
    // set_text runs, so the text is untouched as well.
    filterMode = m;
    try {
        set_text(filter(text));
    } catch (...) {
        // An unknown mode is refused: typing must not throw from the stage's key dispatch.
        filterMode = old;
        throw;
    }
    return m;
}

int VxInputText::set_forceCase(int m) {
    forceCase = m;
    // Rewrites the present text, so going back to ALL_CASES does not bring the former case back.
    set_text(filter(text));
    return m;
}

const std::string& VxInputText::set_customFilterPattern(const std::string& pattern) {
    // A pattern that does not compile throws here and leaves the filter as it was.
    platform::Regex check(pattern, platform::Regex::Global);
    customFilterPattern = pattern;
    // Setting a pattern also switches the mode, so the pattern takes effect at once on the present
    // text.
    filterMode = CUSTOM_FILTER;
    set_text(filter(text));
    return *customFilterPattern;
}

bool VxInputText::get_passwordMode() const { return textField && textField->displayAsPassword(); }

bool VxInputText::set_passwordMode(bool b) {
    if (textField) textField->setDisplayAsPassword(b);
    calcFrame();
    return b;
}

uint32_t VxInputText::set_backgroundColor(uint32_t c) {
    backgroundColor = c;
    calcFrame();
    return c;
}

uint32_t VxInputText::set_fieldBorderColor(uint32_t c) {
    fieldBorderColor = c;
    calcFrame();
    return c;
}

int VxInputText::set_fieldBorderThickness(int t) {
    fieldBorderThickness = t;
    calcFrame();
    return t;
}

uint32_t VxInputText::set_caretColor(uint32_t c) {
    caretColor = c;
    // The caret is not repainted here; calcFrame paints the new colour into its graphic.
    dirty = true;
    return c;
}

int VxInputText::set_caretWidth(int w) {
    caretWidth = w;
    dirty = true;
    return w;
}

const platform::Dynamic& VxInputText::set_params(const platform::Dynamic& p) {
    // Any value that is not an array, not just null, is replaced by a new list.
    params = p.isArray() ? p : platform::Dynamic::array();
    auto entry = platform::Dynamic::record();
    entry.set("name", "value");
    entry.set("value", text);
    params.arrayRef()->push_back(entry);
    return p;
}

double VxInputText::set_x(double value) {
    // The border and background are separate sprites and have to be moved along; the border starts
    // its own thickness further out.
    if (fieldBorderSprite && fieldBorderThickness > 0) fieldBorderSprite->set_x(value - fieldBorderThickness);
    if (backgroundSprite && background) backgroundSprite->set_x(value);
    return VxText::set_x(value);
}

double VxInputText::set_y(double value) {
    if (fieldBorderSprite && fieldBorderThickness > 0) fieldBorderSprite->set_y(value - fieldBorderThickness);
    if (backgroundSprite && background) backgroundSprite->set_y(value);
    return VxText::set_y(value);
}

// Focus changes only on a mouse press: inside the field it sets the caret and gains focus,
// elsewhere it loses it. The handlers run only on a real change, after hasFocus has its new value.
void VxInputText::update(double elapsed) {
    if (destroyed_) return;
    VxText::update(elapsed);
    if (!VxG::mouse || !VxG::mouse->get_justPressed()) return;
    const bool hadFocus = hasFocus;
    auto self = std::static_pointer_cast<VxBasic>(shared_from_this());
    if (VxG::mouse->overlaps(self)) {
        set_caretIndex(getCaretIndex());
        set_hasFocus(true);
        if (!hadFocus && focusGained) focusGained();
    } else {
        set_hasFocus(false);
        if (hadFocus && focusLost) focusLost();
    }
}

// Rebuilds the border, the background and the caret graphic from the current settings, then places
// the caret again.
void VxInputText::calcFrame(bool runOnCpp) {
    VxText::calcFrame(runOnCpp);
    if (destroyed_) return;
    if (fieldBorderSprite) {
        if (fieldBorderThickness > 0) {
            // The border is a full rectangle behind the background, so only its margin shows. A
            // width of 100 and a thickness of 1 give 102, starting one pixel to the left.
            fieldBorderSprite->makeGraphic(toInt32(get_width() + 2 * fieldBorderThickness),
                                           toInt32(get_height() + 2 * fieldBorderThickness), fieldBorderColor);
            fieldBorderSprite->set_x(x - fieldBorderThickness);
            fieldBorderSprite->set_y(y - fieldBorderThickness);
            fieldBorderSprite->set_visible(true);
        } else {
            fieldBorderSprite->set_visible(false);
        }
    }
    if (backgroundSprite) {
        if (background) {
            backgroundSprite->makeGraphic(toInt32(get_width()), toInt32(get_height()), backgroundColor);
            backgroundSprite->set_x(x);
            backgroundSprite->set_y(y);
            backgroundSprite->set_visible(true);
        } else {
            backgroundSprite->set_visible(false);
        }
    }
    if (!caret) return;
    int cw = caretWidth, ch = get_size() + 2;
    // Forces both colours opaque, whatever alpha they were given.
    const uint32_t B = borderColor | 0xFF000000, K = caretColor | 0xFF000000;
    // The key lists the size, colours and border settings that shape the caret's pixels, so carets
    // that look different do not share a graphic. A new setting that affects the look must be
    // added here.
    const std::string key = "caret" + std::to_string(cw) + "x" + std::to_string(ch) + "c:" +
                            std::to_string(int32_t(K)) + "b:" + std::string(borderStyleName(borderStyle)) + "," +
                            platform::numberText(borderSize) + "," + std::to_string(int32_t(B));
    const int bs = toInt32(borderSize);
    platform::Rectangle bar{double(bs), double(bs), double(caretWidth), double(ch)};
    double off = 0;
    std::shared_ptr<platform::BitmapData> bmp;
    switch (borderStyle) {
        case VxTextBorderStyle::NONE: bmp = platform::BitmapData::create(cw, ch, true, K); break;
        case VxTextBorderStyle::SHADOW:
            // The shadow is the same bar in the border colour, shifted by the border size, with
            // the caret bar painted over it. A 1 by 10 caret with a border of 1 needs a 2 by 11
            // bitmap.
            cw += bs;
            ch += bs;
            bmp = platform::BitmapData::create(cw, ch, true, 0);
            bmp->fillRect(bar, B);
            bmp->fillRect({0, 0, bar.width, bar.height}, K);
            break;
        default:
            // Other styles surround the bar on all sides: a 1 by 10 caret with a border of 1
            // becomes 3 by 12. The sprite offset then keeps the inner bar at the caret's position.
            cw += toInt32(2 * borderSize);
            ch += toInt32(2 * borderSize);
            bmp = platform::BitmapData::create(cw, ch, true, B);
            bmp->fillRect(bar, K);
            off = borderSize;
            break;
    }
    caret->loadGraphic(bmp, false, 0, 0, false, key);
    caret->offset->set(off, off);
    caret->set_width(cw);
    caret->set_height(ch);
    // Runs after the new size is set, since the right-edge check uses the caret's width.
    set_caretIndex(caretIndex);
}

void VxInputText::draw() {
    if (destroyed_) return;
    // Drawn from back to front: the background covers the middle of the border, and the caret lies
    // over the text.
    drawSprite(fieldBorderSprite);
    drawSprite(backgroundSprite);
    VxText::draw();
    // The caret's colour is painted into its graphic, so it is not tinted again here.
    drawSprite(caret);
}

void VxInputText::drawSprite(const std::shared_ptr<VxSprite>& sprite) {
    if (!sprite || !sprite->visible) return;
    // These sprites belong to no group, so they take the field's scroll factor and cameras before
    // each draw.
    sprite->scrollFactor->set(scrollFactor->x(), scrollFactor->y());
    sprite->set_cameras(get_cameras());
    sprite->draw();
}

void VxInputText::destroy() {
    if (destroyed_) return;
    // Set first, so that methods reached during the teardown below see it and return early.
    destroyed_ = true;
    keyListener_.reset();
    if (_caretTimer) _caretTimer->cancel();
    _caretTimer = nullptr;
    backgroundSprite = VxDestroyUtil::destroy(backgroundSprite);
    fieldBorderSprite = VxDestroyUtil::destroy(fieldBorderSprite);
    caret = VxDestroyUtil::destroy(caret);
    callback = nullptr;
    // The boxes go back to the pool before the list is cleared, or they would be lost to it.
    for (auto& r : _charBoundaries) r->put();
    _charBoundaries.clear();
    VxText::destroy();
}

}  // namespace vx
