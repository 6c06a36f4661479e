/*
 * Keeps the table behind font names: add fills it from loadable font files, and fix looks names up
 * in it.
 */
#include "engine/ui/util/FontFixer.h"

#include "platform/assets/Assets.h"
#include "platform/text/Font.h"

namespace vx {

std::map<std::string, std::string>& FontFixer::map() {
    static std::map<std::string, std::string> name2file;
    return name2file;
}

std::string FontFixer::add(const std::string& file, const std::string& name) {
    if (!name.empty()) {
        // An explicit name that is already registered returns its stored file, and the file passed
        // in is not looked at.
        if (auto it = map().find(name); it != map().end()) return it->second;
    }
    if (!platform::Assets::exists(file, platform::AssetType::FONT)) return file;
    auto font = platform::Assets::getFont(file);
    if (!font) return file;
    map()[name.empty() ? font->fontName() : name] = file;
    return fix(file);
}

std::string FontFixer::fix(const std::string& str) {
    if (str.find(".ttf") == std::string::npos) {
        if (auto it = map().find(str); it != map().end()) return it->second;
    }
    return str;
}

}  // namespace vx
