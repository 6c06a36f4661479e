#pragma once
#include <map>
#include <string>

namespace vx {

// Process-wide map from font names to font files, so a text may name a registered font.
class FontFixer {
public:
    // Registers the font file under `name` (its own family name when empty) and returns the
    // font string to use; a file that is not a loadable font comes back unchanged.
    static std::string add(const std::string& file, const std::string& name = "");
    // The file registered under the string, unless it contains ".ttf"; else the string itself.
    static std::string fix(const std::string& str);
    static const std::map<std::string, std::string>& name2File() { return map(); }
    // Forgets every entry (tests).
    static void reset() { map().clear(); }

private:
    static std::map<std::string, std::string>& map();
};

}  // namespace vx
