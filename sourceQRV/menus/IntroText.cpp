/*
 * Cuts a text at line ends and then cuts each line at "--", using the same splitting helper for
 * both passes.
 */
#include "sourceQRV/menus/IntroText.h"

namespace game {

namespace {

std::vector<std::string> splitOn(std::string_view text, std::string_view separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t at = text.find(separator); at != std::string_view::npos; at = text.find(separator, start)) {
        parts.emplace_back(text.substr(start, at - start));
        start = at + separator.size();
    }
    // The rest after the last separator is kept even when empty, so "a--" gives {"a", ""}.
    parts.emplace_back(text.substr(start));
    return parts;
}

}  // namespace

std::vector<std::vector<std::string>> splitIntroText(std::string_view text) {
    std::vector<std::vector<std::string>> pairs;
    for (const auto& line : splitOn(text, "\n")) pairs.push_back(splitOn(line, "--"));
    return pairs;
}

}  // namespace game
