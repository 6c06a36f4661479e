#pragma once
#include <array>
#include <optional>
#include <string>

#include "engine/ui/util/BorderDef.h"
#include "platform/runtime/Xml.h"
#include "platform/text/TextFormat.h"

namespace platform {
class TextField;
}

namespace vx {

class VxText;

// How a UI text looks: face name, font file, text format, border and size. Bold, italic and
// bold-italic files are the regular file with "b", "i" or "z" before the extension.
class FontDef {
public:
    static inline const std::array<std::string, 2> EXTENSIONS{".ttf", ".otf"};

    explicit FontDef(std::string name, std::optional<std::string> extension = std::nullopt,
                     std::optional<std::string> file = std::nullopt,
                     std::optional<platform::TextFormat> format = std::nullopt,
                     std::optional<BorderDef> border = std::nullopt);

    std::string name;
    std::string extension;
    std::string file;
    platform::TextFormat format;
    // Empty when none is given (the constructor gives a default one).
    std::optional<BorderDef> border;

    // The format's size truncated (0 when unset).
    int get_size();
    int set_size(int value);

    static FontDef fromXML(const platform::XmlNode& node);
    static FontDef copyFromTextField(const platform::TextField& field);
    static FontDef copyFromVxText(const VxText& text);

    // Name, file and style from a font string: a registered name, a file, or a file without extension.
    void fromStr(const std::string& str, int recursionSafety = 0);
    void apply(platform::TextField* field = nullptr, VxText* text = nullptr) const;
    platform::TextField& applyTxt(platform::TextField& field) const;
    VxText& applyVx(VxText& text) const;
    FontDef clone() const;

    // Sets bold and italic from a style word, then renames the file to match.
    void setFontStyle(const std::string& style);
    void fixFontName();
    // "b", "i", "z" or empty: the last letter of the name without its extensions.
    static std::string getFontStyle(const std::optional<std::string>& file);
    static std::string getFontExtension(const std::optional<std::string>& file);
    static std::optional<std::string> stripFontExtensions(const std::optional<std::string>& file);

    std::string toString();

private:
    int _size = 0;
};

}  // namespace vx
