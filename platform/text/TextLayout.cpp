/*
 * Breaks text into lines and places each glyph, producing the styles, lines and total size of a
 * TextLayout. LineBreaker first resolves one style per format run, then splits the text into
 * paragraphs at line breaks. For each line, fill() places glyphs and finds the cut, and align()
 * shifts the result. Vertical positions and totals come last in finish(), which also aligns lines
 * when the box is to fit the text, since the widest line is known only then.
 */
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

bool isBreak(char32_t c) { return c == U'\n' || c == U'\r'; }
bool isBlank(char32_t c) { return c == U' ' || c == U'\t'; }

// A spacing or margin of a format: unset or not a number gives 0, and the
// magnitude is capped so positions stay far inside the range of int pixels.
double pixels(const std::optional<double>& v) {
    constexpr double kLimit = 1e6;
    // Infinity gives 0 as well, not the limit.
    return v && std::isfinite(*v) ? std::clamp(*v, -kLimit, kLimit) : 0.0;
}

RunStyle styleOf(const TextFormat& f) {
    RunStyle s;
    s.size = clampFontSize(f.size.value_or(12));
    s.face = FontLibrary::resolve(f.font.value_or("_sans"), f.bold.value_or(false), f.italic.value_or(false));
    s.color = f.color.value_or(0) & 0xFFFFFF;
    s.underline = f.underline.value_or(false);
    s.kerning = f.kerning.value_or(false);
    s.letterSpacing = pixels(f.letterSpacing);
    if (s.face.face) {
        s.metrics = s.face.face->metrics(s.size);
    } else {
        // Without a face the line height is estimated from the size: 12 gives ascent 10 (9.6
        // rounded up) and descent 3 (2.4 rounded up).
        s.metrics.ascent = std::ceil(s.size * 0.8);
        s.metrics.descent = std::ceil(s.size * 0.2);
    }
    return s;
}

// Holds references to the input and output, so both must outlive it. One object serves one run(),
// since results are added to the output.
class LineBreaker {
public:
    LineBreaker(const LayoutInput& in, TextLayout& out) : in_(in), out_(out) {
        // Style k belongs to run k, which lets runAt() serve as an index into both lists.
        for (const FormatRun& r : in.runs) out_.styles.push_back(styleOf(r.format));
    }

    void run() {
        const std::u32string& t = in_.text;
        int n = static_cast<int>(std::min<size_t>(t.size(), kMaxLaidChars));
        int pos = 0;
        // Runs at least once, so empty text still gets a line. A trailing break gives an empty
        // last line: for "a\n" the second pass lays out the empty paragraph [2, 2).
        while (true) {
            int end = pos;
            while (end < n && !isBreak(t[end])) ++end;
            paragraph(pos, end);
            if (end == n || full()) break;
            pos = end + 1;
            // Treats "\r\n" as a single break.
            if (t[end] == U'\r' && pos < n && t[pos] == U'\n') ++pos;
        }
        finish();
    }

private:
    int runAt(int index) const {
        // The search starts at the second run, so the result is never below 0; the run list must
        // not be empty.
        auto it = std::upper_bound(in_.runs.begin() + 1, in_.runs.end(), index,
                                   [](int i, const FormatRun& r) { return i < r.begin; });
        return static_cast<int>(it - in_.runs.begin()) - 1;
    }

    double advanceOf(int index, int style, int prevIndex, int prevStyle) const {
        const RunStyle& s = out_.styles[style];
        char32_t c = in_.text[index];
        // Without a face characters take up no width beyond the letter spacing.
        if (!s.face.face) return s.letterSpacing;
        // A tab is as wide as one space; tab stops are not consulted.
        double adv = c == U'\t' ? s.face.face->advance(U' ', s.size, s.face.synthetic)
                                : s.face.face->advance(c, s.size, s.face.synthetic);
        // Kerning pairs are looked up in one face at one size, so it applies only when both
        // characters share a style.
        if (s.kerning && prevIndex >= 0 && prevStyle == style)
            adv += s.face.face->kerning(in_.text[prevIndex], c, s.size);
        return adv + s.letterSpacing;
    }

    void paragraph(int begin, int end) {
        // The run at the first character sets margins, alignment and leading for the whole
        // paragraph.
        const TextFormat& pf = in_.runs[runAt(begin)].format;
        double inset = pixels(pf.leftMargin) + pixels(pf.blockIndent);
        double inner = in_.width - 2 * kTextGutter - inset - pixels(pf.rightMargin);
        double indent = pixels(pf.indent);
        double leading = pixels(pf.leading);
        bool first = true;
        int i = begin;
        // The body runs once even for an empty paragraph, which thus gets a line. The indent
        // affects only the first line: with 200 pixels inside and an indent of 20, that line has
        // 180 and starts 20 further right. A negative width is harmless to progress, because
        // fill() takes at least one character per line.
        do {
            double avail = inner - (first ? indent : 0);
            TextLine line;
            line.begin = i;
            line.leading = leading;
            line.x = kTextGutter + inset + (first ? indent : 0);
            bool wrapped = fill(line, end, avail);
            i = line.end;
            align(line, pf.align.value_or(TextFormatAlign::LEFT), avail, wrapped);
            // Negative leading can make lines overlap; the zero floor keeps the running height
            // from shrinking, so the height limit is still reached.
            extent_ += std::max(0.0, line.ascent + line.descent + line.leading);
            out_.lines.push_back(std::move(line));
            first = false;
        } while (i < end && !full());
    }

    // No further line is laid out.
    bool full() const { return out_.lines.size() >= static_cast<size_t>(kMaxLaidLines) || extent_ >= kMaxTextHeight; }

    // Places glyphs from line.begin; true when the line was cut by wrapping.
    bool fill(TextLine& line, int end, double avail) {
        // `pen` is the position after the last glyph, while `content` stops at the last non-blank
        // one. In "ab cd" with advances of 10 and 35 available, the break is noted at c with width
        // 20; c would end at 40, so the line is cut back to three glyphs with width 20 and the
        // next one starts at c.
        double pen = 0, content = 0;
        bool seenContent = false;
        int breakAt = -1;  // start of the last word that follows blanks
        double breakWidth = 0;
        size_t breakGlyphs = 0;
        int prevStyle = -1;
        for (int j = line.begin; j < end; ++j) {
            if (pen >= kMaxTextWidth) break;  // the rest of the line is left out
            int style = runAt(j);
            double adv = advanceOf(j, style, j > line.begin ? j - 1 : -1, prevStyle);
            char32_t c = in_.text[j];
            bool blank = isBlank(c);
            if (!blank && seenContent && isBlank(in_.text[j - 1])) {
                breakAt = j;
                breakWidth = content;
                breakGlyphs = line.glyphs.size();
            }
            // Blanks never cause a wrap and may hang over the edge. The first character is placed
            // even if too wide, otherwise the paragraph loop would not advance.
            if (in_.wordWrap && j > line.begin && !blank && pen + adv > avail) {
                if (breakAt > line.begin) {
                    line.glyphs.resize(breakGlyphs);
                    line.end = breakAt;
                    line.width = breakWidth;
                } else {
                    // No word start to return to, so the word is cut before this character.
                    line.end = j;
                    line.width = pen;
                }
                measure(line);
                return true;
            }
            line.glyphs.push_back({c, style, pen, adv});
            pen += adv;
            if (!blank) {
                content = pen;
                seenContent = true;
            }
            prevStyle = style;
        }
        // Also reached after the width limit, so the line can span more characters than it has
        // glyphs. Trailing blanks count towards the width here, unlike at a word wrap.
        line.end = end;
        line.width = pen;
        measure(line);
        return false;
    }

    void measure(TextLine& line) {
        if (line.glyphs.empty()) {
            int n = static_cast<int>(in_.text.size());
            // An empty line takes its height from the run at its start. After a trailing break
            // that index lies past the text, so the last character is used.
            const RunStyle& s = out_.styles[runAt(std::min(line.begin, std::max(n - 1, 0)))];
            line.ascent = s.metrics.ascent;
            line.descent = s.metrics.descent;
            return;
        }
        for (const LaidGlyph& g : line.glyphs) {
            line.ascent = std::max(line.ascent, out_.styles[g.style].metrics.ascent);
            line.descent = std::max(line.descent, out_.styles[g.style].metrics.descent);
        }
    }

    void align(TextLine& line, TextFormatAlign a, double avail, bool wrapped) {
        // The box width is still unknown in this mode; finish() aligns instead.
        if (in_.fitWidth) return;
        double extra = avail - line.width;
        // Lines that are too wide keep their left position. For 150 pixels of text in 200, CENTER
        // adds 25 and RIGHT adds 50.
        if (extra <= 0) return;
        switch (a) {
            case TextFormatAlign::CENTER:
                line.x += extra / 2;
                break;
            case TextFormatAlign::RIGHT:
            case TextFormatAlign::END:
                line.x += extra;
                break;
            case TextFormatAlign::JUSTIFY:
                // The last line of a paragraph is not wrapped and so keeps its normal spacing.
                if (wrapped) justify(line, extra);
                break;
            default:
                break;
        }
    }

    // Spreads the spare width over the blanks between words.
    void justify(TextLine& line, double extra) {
        // Trailing blanks are left out, so the last word ends at the right edge. With 30 to spare
        // and two gaps, the second word moves by 15 and the third by 30.
        size_t last = line.glyphs.size();
        while (last > 0 && isBlank(line.glyphs[last - 1].cp)) --last;
        int gaps = 0;
        for (size_t k = 0; k < last; ++k)
            if (isBlank(line.glyphs[k].cp)) ++gaps;
        if (gaps == 0) return;
        double shift = 0;
        for (size_t k = 0; k < last; ++k) {
            line.glyphs[k].x += shift;
            if (isBlank(line.glyphs[k].cp)) shift += extra / gaps;
        }
        line.width += extra;
    }

    void finish() {
        double y = kTextGutter;
        for (size_t k = 0; k < out_.lines.size(); ++k) {
            TextLine& line = out_.lines[k];
            line.y = y;
            y += line.ascent + line.descent + line.leading;
            out_.textWidth = std::max(out_.textWidth, line.width);
            // Leading counts between lines but not after the last: two lines of 15 with leading 4
            // make 34.
            out_.textHeight += line.ascent + line.descent + (k + 1 < out_.lines.size() ? line.leading : 0);
        }
        // The one line of an empty text keeps its own height, but the text reports none.
        if (in_.text.empty()) out_.textHeight = 0;
        out_.textWidth = std::min(out_.textWidth, kMaxTextWidth);
        out_.textHeight = std::min(out_.textHeight, kMaxTextHeight);
        if (in_.fitWidth) {
            // Aligns every line against the widest one. JUSTIFY has no effect here.
            double boxInner = out_.textWidth;
            for (TextLine& line : out_.lines) {
                const TextFormat& pf = in_.runs[runAt(line.begin)].format;
                TextFormatAlign a = pf.align.value_or(TextFormatAlign::LEFT);
                double extra = boxInner - line.width;
                if (a == TextFormatAlign::CENTER) line.x += extra / 2;
                if (a == TextFormatAlign::RIGHT || a == TextFormatAlign::END) line.x += extra;
            }
        }
    }

    const LayoutInput& in_;
    TextLayout& out_;
    double extent_ = 0;  // height of the lines so far, overlaps not subtracted
};

}  // namespace

TextLayout layoutText(const LayoutInput& in) {
    TextLayout out;
    LineBreaker(in, out).run();
    return out;
}

}  // namespace platform
