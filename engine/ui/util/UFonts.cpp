/*
 * Builds font paths from a name and a style word, then looks for a file that exists. _font only
 * joins text; font adds the extension, registers the file with FontFixer and falls back from .ttf
 * to .otf.
 */
#include "engine/ui/util/UFonts.h"

#include <string_view>

#include "engine/ui/util/FontFixer.h"
#include "engine/ui/util/UStrings.h"
#include "engine/util/AsciiCase.h"
#include "platform/assets/Assets.h"

namespace vx::U {
namespace {

constexpr std::string_view kFontFolder = "assets/fonts/";

std::string styleLetter(const std::string& style) {
    std::string s = toLowerAscii(style);
    if (s == "b" || s == "bold") return "b";
    if (s == "i" || s == "italic") return "i";
    for (std::string_view both :
         {"z", "bi", "bold-italic", "boldi", "bolditalic", "ib", "ibold", "italic-bold", "italicbold"})
        if (s == both) return "z";
    return "";
}

bool fontExists(const std::string& id) { return platform::Assets::exists(id, platform::AssetType::FONT); }

}  // namespace

std::string _font(const std::string& name, const std::string& style) {
    std::string path = name.starts_with(kFontFolder) ? name : std::string(kFontFolder) + name;
    return path + styleLetter(style);
}

std::string fontStr(const std::string& name, const std::string& style) { return _font(name, style); }

std::string font(const std::string& name, const std::string& style, const std::string& extension) {
    std::string id = _font(name, style);
    if (!ustr::contains(id, extension)) id += extension;
    id = FontFixer::add(id, "");
    // The inner call passes .otf, so this branch cannot run twice and the recursion stops after
    // one step. When neither file exists the .ttf id is returned, so a result is no proof that the
    // font is there.
    if (!fontExists(id) && extension == ".ttf") {
        std::string otf = font(name, style, ".otf");
        if (fontExists(otf)) return otf;
    }
    return id;
}

}  // namespace vx::U
