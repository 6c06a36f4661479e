#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

// Pixel metrics of a face at one size.
struct FaceMetrics {
    double ascent = 0;   // above the baseline, whole pixels
    double descent = 0;  // below the baseline, whole pixels
    double underlinePosition = 0;  // below the baseline
    double underlineThickness = 1;
};

// An 8-bit coverage image of one glyph, placed relative to the pen on the baseline.
struct GlyphImage {
    int left = 0;
    int top = 0;  // rows above the baseline
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Style a face lacks and must fake: a heavier outline, a slanted outline.
struct SyntheticStyle {
    bool bold = false;
    bool italic = false;
};

// One font file opened with FreeType, with its glyph cache per size and style.
class FontFace {
public:
    // Null when the file cannot be read as a font; `error` then says why.
    static std::unique_ptr<FontFace> open(const std::string& path, std::string& error);
    // The same from the bytes of a font file; `name` stands for the path.
    static std::unique_ptr<FontFace> openData(std::vector<uint8_t> bytes, const std::string& name, std::string& error);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& family() const { return family_; }
    const std::string& path() const { return path_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }

    FaceMetrics metrics(double size);
    double advance(char32_t cp, double size, SyntheticStyle style);
    // Horizontal kerning between two characters, in pixels.
    double kerning(char32_t left, char32_t right, double size);
    const GlyphImage& image(char32_t cp, double size, SyntheticStyle style);

private:
    struct Glyph {
        double advance = 0;
        bool rendered = false;
        GlyphImage image;
    };
    FontFace() = default;
    // Takes over a face FreeType opened; null with `error` set when it is unusable.
    static std::unique_ptr<FontFace> adopt(void* face, const std::string& path, std::vector<uint8_t> bytes,
                                           std::string& error);
    bool selectSize(double size);
    Glyph& glyph(char32_t cp, double size, SyntheticStyle style);
    void render(Glyph& g, char32_t cp, SyntheticStyle style);

    void* face_ = nullptr;  // FT_Face
    std::vector<uint8_t> bytes_;  // the file of a face opened from memory
    std::string family_;
    std::string path_;
    bool bold_ = false;
    bool italic_ = false;
    long selectedSize_ = -1;  // 26.6 pixels
    std::unordered_map<long, FaceMetrics> metrics_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
};

// Font sizes are clamped into this range of pixels before use.
double clampFontSize(double size);

}  // namespace platform
