#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/text/TextFormat.h"
#include "platform/text/TextLayout.h"

namespace platform {

class BitmapData;

enum class TextFieldAutoSize { NONE, LEFT, RIGHT, CENTER };

// A box of laid-out text. The text sits kTextGutter pixels inside the box on every
// side. Layout is done lazily and kept until something that affects it changes;
// the field draws itself into a bitmap of its box (renderedBitmap) the same way.
// Character indices count code points of the UTF-8 text. Only the first kMaxLaidChars
// characters are laid out, and the bitmap is at most the layout's bounds (TextLayout.h)
// with the gutters.
class TextField : public DisplayObject {
public:
    TextField();
    std::string className() const override { return "TextField"; }

    const std::string& text() const { return text_; }
    // Replaces the text; all of it takes the default format.
    void setText(const std::string& text);
    // Adds to the end; the text already there keeps its formats, the new text takes
    // the default format.
    void appendText(const std::string& text);

    // A copy with every field set.
    TextFormat defaultTextFormat() const { return default_; }
    // Fields set in `format` replace those of the default format (for text set later).
    void setDefaultTextFormat(const TextFormat& format);
    // Applies the fields set in `format` to characters [begin, end): (-1, -1) is the
    // whole text, (b, -1) the single character b, begin == end changes nothing.
    // Indices are clamped to the text.
    void setTextFormat(const TextFormat& format, int begin = -1, int end = -1);
    // The fields shared by every character of the range (same range rules).
    TextFormat getTextFormat(int begin = -1, int end = -1) const;

    bool selectable() const { return selectable_; }
    void setSelectable(bool v) { selectable_ = v; }
    void setMultiline(bool v) { multiline_ = v; }
    bool wordWrap() const { return wordWrap_; }
    void setWordWrap(bool v);
    bool embedFonts() const { return embedFonts_; }
    void setEmbedFonts(bool v) { embedFonts_ = v; }
    // Stored only: glyphs are always drawn the same way.
    void setSharpness(double v) { sharpness_ = v; }
    bool displayAsPassword() const { return password_; }
    void setDisplayAsPassword(bool v);

    // With auto-size the box fits the text: the height always, the width when word
    // wrap is off (LEFT keeps x, RIGHT keeps the right edge, CENTER the middle).
    TextFieldAutoSize autoSize() const { return autoSize_; }
    void setAutoSize(TextFieldAutoSize mode);

    // The box (not a scale, unlike other display objects).
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    double textWidth() const { return layout().textWidth; }
    double textHeight() const { return layout().textHeight; }
    int numLines() const { return static_cast<int>(layout().lines.size()); }
    const TextLayout& layout() const;

    // Horizontal scroll in pixels, 0 .. maxScrollH.
    int scrollH() const;
    void setScrollH(int pixels);
    int maxScrollH() const;

    // The box drawn with the text, transparent elsewhere. Rebuilt on demand after a
    // change; renderVersion() changes whenever the picture would differ.
    std::shared_ptr<BitmapData> renderedBitmap();
    uint64_t renderVersion() const { return renderVersion_; }

    Rectangle contentBounds() const override;
    bool isInteractive() const override { return true; }

private:
    void changed();
    void refreshLayout() const;
    // Clamped character range [first, last) of a begin/end pair.
    std::pair<int, int> range(int begin, int end) const;
    void splitRunAt(int index);
    void coalesceRuns();

    std::string text_;
    std::u32string chars_;
    TextFormat default_;
    std::vector<FormatRun> runs_;
    bool selectable_ = true;
    bool multiline_ = false;
    bool wordWrap_ = false;
    bool embedFonts_ = false;
    bool password_ = false;
    double sharpness_ = 0;
    TextFieldAutoSize autoSize_ = TextFieldAutoSize::NONE;
    int scrollH_ = 0;

    // Layout state: kept across const reads, rebuilt when marked stale.
    mutable double width_ = 100;
    mutable double height_ = 100;
    mutable TextLayout layout_;
    mutable bool layoutStale_ = true;
    mutable unsigned fontGeneration_ = 0;

    uint64_t renderVersion_ = 1;
    uint64_t renderedVersion_ = 0;
    std::shared_ptr<BitmapData> bitmap_;
};

}  // namespace platform
