#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class TextFormatAlign { CENTER, END, JUSTIFY, LEFT, RIGHT, START };

// Character and paragraph format. Every field may be unset; an unset field
// leaves the target's value alone when the format is applied.
struct TextFormat {
    std::optional<std::string> font;
    std::optional<double> size;
    std::optional<uint32_t> color;  // 0xRRGGBB
    std::optional<bool> bold;
    std::optional<bool> italic;
    std::optional<bool> underline;
    std::optional<std::string> url;
    std::optional<std::string> target;
    std::optional<TextFormatAlign> align;
    std::optional<double> leftMargin;
    std::optional<double> rightMargin;
    std::optional<double> indent;
    std::optional<double> leading;
    std::optional<double> letterSpacing;
    std::optional<double> blockIndent;
    std::optional<bool> bullet;
    std::optional<bool> kerning;
    std::optional<std::vector<int>> tabStops;

    TextFormat() = default;
    TextFormat(std::optional<std::string> font, std::optional<double> size = {}, std::optional<uint32_t> color = {},
               std::optional<bool> bold = {}, std::optional<bool> italic = {}, std::optional<bool> underline = {},
               std::optional<std::string> url = {}, std::optional<std::string> target = {},
               std::optional<TextFormatAlign> align = {}, std::optional<double> leftMargin = {},
               std::optional<double> rightMargin = {}, std::optional<double> indent = {},
               std::optional<double> leading = {});

    // Copies every field that is set in `other` over this one.
    void merge(const TextFormat& other);
    // Unsets every field whose value differs from `other`'s.
    void intersect(const TextFormat& other);

    bool operator==(const TextFormat&) const = default;
};

// The default format of a new text field: every field set ("_sans", 12, black, left).
TextFormat initialTextFormat();

}  // namespace platform
