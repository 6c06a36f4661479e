/*
 * Reads text assets into lists of lines that menus and screens can show, within fixed limits.
 * coolTextFile is the main path: textFile loads the text, coolStringFile splits it, and the line
 * count and then the line lengths are cut. menuRows adds a tighter limit on top, and the say
 * methods report what was dropped.
 */
#include "sourceQRV/data/CoolUtil.h"

#include "engine/core/Trace.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/StringTrim.h"
#include "sourceQRV/data/MenuStatics.h"
#include "sourceQRV/data/ScreenText.h"

namespace game {

std::optional<std::string> CoolUtil::textFile(std::string_view id) {
    return platform::Assets::getText(id, kMaxFileBytes);
}

std::vector<std::string> CoolUtil::coolTextFile(std::string_view id) {
    auto text = textFile(id);
    if (!text) return {};
    std::vector<std::string> lines = coolStringFile(*text);
    // Surplus lines go first, so they are neither cut nor counted in the notice about cut lines.
    keepMostLines(id, lines);
    cutLinesForScreen(id, lines);
    return lines;
}

void CoolUtil::cutLinesForScreen(std::string_view id, std::vector<std::string>& lines) {
    std::size_t cut = 0;
    // Cuts are counted across the whole list so that one message covers the file, such as "1 line"
    // or "3 lines".
    for (std::string& line : lines) cut += cutForScreen(line) ? 1 : 0;
    if (cut > 0)
        sayCutForScreen(std::to_string(cut) + (cut == 1 ? " line" : " lines"), platform::Assets::sourceName(id));
}

std::vector<std::string> CoolUtil::menuRows(std::string_view id) {
    std::vector<std::string> lines = coolTextFile(id);
    if (lines.size() <= kMaxMenuRows) return lines;
    // The notice needs the full count, so it comes before the resize: 250 lines are reported as
    // 250 and cut to 200.
    sayMenuRowsLeftOut(id, lines.size());
    lines.resize(kMaxMenuRows);
    return lines;
}

void CoolUtil::sayMenuRowsLeftOut(std::string_view id, std::size_t entries) {
    vx::tellPlayer(platform::Assets::sourceName(id) + " names " + std::to_string(entries) + " entries; the first " +
                   std::to_string(kMaxMenuRows) + " are listed");
}

void CoolUtil::sayLinesLeftOut(std::string_view id, std::size_t lines) {
    vx::trace("\"" + platform::Assets::sourceName(id) + "\" has " + std::to_string(lines) + " lines; those past " +
              std::to_string(kMaxLines) + " are left out");
}

std::vector<std::string> CoolUtil::coolStringFile(std::string_view text) {
    std::string whole = platform::trim(text);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        std::size_t end = whole.find('\n', start);
        // On the last piece `end` is npos, and substr limits the huge length to what remains. " a
        // \n\n b " gives "a", "" and "b"; an empty text gives one empty line.
        lines.push_back(platform::trim(std::string_view(whole).substr(start, end - start)));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

// The upper bound comes first: numberArray(5, 2) gives 2, 3, 4.
std::vector<int> CoolUtil::numberArray(int max, int min) {
    std::vector<int> out;
    for (int i = min; i < max; ++i) out.push_back(i);
    return out;
}

std::optional<std::string> CoolUtil::difficultyString() {
    const int32_t difficulty = MenuStatics::storyDifficulty;
    // The range is checked while the value is still signed, since a negative one would turn into a
    // huge index.
    if (difficulty < 0 || difficulty >= static_cast<int>(difficultyArray.size())) return std::nullopt;
    return difficultyArray[static_cast<std::size_t>(difficulty)];
}

}  // namespace game
