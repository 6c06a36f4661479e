#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/Font.h"
#include "platform/text/TextFormat.h"

namespace platform {

// Gap between a text field's box and its text, on every side.
constexpr double kTextGutter = 2;

// What one layout places at most, whatever the text holds, far past what a screen shows:
// the characters read, the lines, and the text's extent (a line stops at kMaxTextWidth,
// lines stop past kMaxTextHeight), so a text's bitmap never passes kMaxTextWidth by
// kMaxTextHeight plus a line.
constexpr int kMaxLaidChars = 16384;
constexpr int kMaxLaidLines = 1024;
constexpr double kMaxTextWidth = 4096;
constexpr double kMaxTextHeight = 1024;

// A format covering the characters from `begin` up to the next run's begin.
// Every field a layout reads is set (see initialTextFormat).
struct FormatRun {
    int begin = 0;
    TextFormat format;
};

// What a run is drawn with.
struct RunStyle {
    ResolvedFace face;
    double size = 12;
    uint32_t color = 0;
    bool underline = false;
    bool kerning = false;
    double letterSpacing = 0;
    FaceMetrics metrics;
};

struct LaidGlyph {
    char32_t cp = 0;
    int style = 0;  // index into TextLayout::styles
    double x = 0;   // pen position relative to the line's x
    double advance = 0;
};

struct TextLine {
    int begin = 0;  // first character
    int end = 0;    // one past the last character, line break excluded
    double x = 0;   // left edge in field coordinates: gutter, margins, indent and alignment
    double y = 0;   // top in field coordinates
    double width = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    std::vector<LaidGlyph> glyphs;
};

struct TextLayout {
    std::vector<TextLine> lines;  // never empty
    std::vector<RunStyle> styles;
    double textWidth = 0;
    double textHeight = 0;
};

struct LayoutInput {
    const std::u32string& text;
    const std::vector<FormatRun>& runs;  // sorted, first begins at 0, never empty
    double width = 100;                  // box width
    bool wordWrap = false;
    bool fitWidth = false;  // the box takes the text's width (auto-size without wrapping)
};

// Breaks the text into lines and places every glyph. Lines end at "\n", "\r" and
// "\r\n"; with word wrap a line also ends before a word that would pass the box's
// inner width: the blanks before that word stay on the line but do not count in
// its width, and a word longer than a whole line is cut between characters. Past the
// bounds above the rest of a line, or of the text, is left out.
TextLayout layoutText(const LayoutInput& in);

}  // namespace platform
