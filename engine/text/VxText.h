#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/sprite/VxSprite.h"
#include "engine/text/VxTextBorderStyle.h"
#include "engine/text/VxTextFormat.h"
#include "engine/text/VxTextFormatRanges.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "platform/text/TextFormat.h"

namespace platform {
class TextField;
}

namespace vx {

class VxAtlas;

// A sprite showing text: a platform text field laid out and drawn into the sprite's
// own bitmap. Setters only mark the picture stale; it is rebuilt once, when drawn,
// when its frame is computed or when its size is asked for.
// Made with VxSprite::create<VxText>(...).
class VxText : public VxSprite {
public:
    static constexpr int VERTICAL_GUTTER = 4;
    // Copies of the text a border draws at most each way (borderSize x borderQuality).
    static constexpr int kMaxBorderPasses = 16;

    explicit VxText(double x = 0, double y = 0, double fieldWidth = 0, std::optional<std::string> text = std::nullopt,
                    int size = 8, bool embeddedFont = true);
    std::string className() const override { return "VxText"; }

    // Read directly, written through the setters below.
    std::string text;
    VxTextBorderStyle borderStyle = VxTextBorderStyle::NONE;
    uint32_t borderColor = 0;
    double borderSize = 1;
    double borderQuality = 1;
    std::shared_ptr<platform::TextField> textField;
    VxPoint::Ptr shadowOffset;

    // A missing font selects the default font (embedded) or keeps the current one.
    VxText& setFormat(std::optional<std::string> font = std::nullopt, int size = 8, uint32_t color = 0xFFFFFFFF,
                      std::optional<std::string> alignment = std::nullopt,
                      std::optional<VxTextBorderStyle> borderStyle = std::nullopt, uint32_t borderColor = 0,
                      bool embeddedFont = true);
    VxText& setBorderStyle(VxTextBorderStyle style, uint32_t color = 0, double size = 1, double quality = 1);

    VxText& addFormat(const VxTextFormat::Ptr& format, int start = -1, int end = -1);
    VxText& removeFormat(const VxTextFormat::Ptr& format, std::optional<int> start = std::nullopt,
                         std::optional<int> end = std::nullopt);
    VxText& clearFormats();
    // Takes the markers out of `input` and formats the blocks they enclose; no rules: no change.
    virtual VxText& applyMarkup(const std::string& input, const std::vector<VxTextFormatMarkerPair>& rules);

    virtual const std::string& set_text(const std::string& value);
    // A null text: it shows as the empty text, and nullableText() reads it back as null.
    const std::string& set_text(std::nullopt_t);
    std::optional<std::string> nullableText() const { return _textNull ? std::nullopt : std::optional(text); }
    virtual int set_size(int value);
    int get_size() const;
    const std::string& set_font(const std::optional<std::string>& value);
    const std::string& get_font() const { return _font; }
    std::string set_systemFont(const std::string& value);
    std::string get_systemFont() const;
    bool get_embedded() const;
    bool set_bold(bool value);
    bool get_bold() const { return _defaultFormat.bold.value_or(false); }
    bool set_italic(bool value);
    bool get_italic() const { return _defaultFormat.italic.value_or(false); }
    bool set_wordWrap(bool value);
    bool get_wordWrap() const;
    std::string set_alignment(const std::string& value);
    std::string get_alignment() const;
    double set_fieldWidth(double value);
    double get_fieldWidth() const;
    bool set_autoSize(bool value);
    bool get_autoSize() const;
    VxTextBorderStyle set_borderStyle(VxTextBorderStyle style);
    uint32_t set_borderColor(uint32_t color);
    double set_borderSize(double value);
    double set_borderQuality(double value);
    uint32_t set_color(uint32_t value) override;

    // Rebuilds the bitmap when something changed since the last build.
    void regenGraphic();
    bool needsRegen() const { return _regen; }
    // Bakes the current picture into a run-time atlas and shows it from there; false when the
    // atlas refuses it.
    bool stampOnAtlas(VxAtlas& atlas);

    void draw() override;
    void calcFrame(bool forceFramePixels = false) override;
    void drawFrame(bool force = false) override;
    double get_width() const override;
    double get_height() const override;
    void updateHitbox() override;
    std::shared_ptr<VxFramesCollection> set_frames(std::shared_ptr<VxFramesCollection> value) override;
    std::shared_ptr<VxGraphic> set_graphic(std::shared_ptr<VxGraphic> value) override;
    void updateColorTransform() override;
    void destroy() override;

protected:
    void postConstruct() override;

private:
    void updateDefaultFormat();
    void applyBorderStyle();
    void applyBorderTransparency();
    void applyFormats(platform::TextFormat& format, bool useBorderColor);
    void copyTextWithOffset(double x, double y);
    void drawTextFieldTo(platform::BitmapData& target);
    void copyTextFieldTo(platform::BitmapData& target);
    static void copyTextFormat(const platform::TextFormat& from, platform::TextFormat& to, bool withAlign = true);
    platform::BitmapData* pixelsOfGraphic() const;

    platform::TextFormat _defaultFormat;
    platform::TextFormat _formatAdjusted;
    VxTextFormatRanges _formatRanges;
    std::string _font;
    bool _regen = true;
    bool _textNull = false;
    BitmapPtr _borderPixels;
    std::optional<platform::ColorTransform> _borderColorTransform;
    bool _hasBorderAlpha = false;
    // Drawing matrix of the border passes and the cleared area of a same-sized rebuild.
    platform::Matrix _textMatrix;
    platform::Rectangle _clearRect;
};

}  // namespace vx
