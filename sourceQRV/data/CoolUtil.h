#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Text assets as lists of trimmed lines, and two small helpers used with them.
class CoolUtil {
public:
    static inline const std::vector<std::string> difficultyArray = {"EASY", "NORMAL", "HARD"};

    // Bytes and lines of a text asset read here (lists, dialogue, the intro lines), far above
    // any in use: a larger file is refused, further lines are left out, each with a trace line.
    static constexpr std::uint64_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxLines = 4096;
    // Rows a menu builds from a text list (a row per line: free play's songs, the editor's lists).
    static constexpr std::size_t kMaxMenuRows = 200;

    // The text of a text asset; none (with a trace line naming it, and the limit when it is
    // too large) when it cannot be read.
    static std::optional<std::string> textFile(std::string_view id);
    // The lines of a text asset, at most kMaxLines, each cut to what a screen can use
    // (ScreenText.h, one notice for the file); empty when it cannot be read.
    static std::vector<std::string> coolTextFile(std::string_view id);
    // The first kMaxMenuRows lines of coolTextFile, telling the player when the file has more.
    static std::vector<std::string> menuRows(std::string_view id);
    // Cuts each line to what a screen can use, telling the player once when any was cut.
    static void cutLinesForScreen(std::string_view id, std::vector<std::string>& lines);
    // Tells the player that a list of `entries` shows only its first kMaxMenuRows.
    static void sayMenuRowsLeftOut(std::string_view id, std::size_t entries);
    // Keeps the first kMaxLines of the lines read from the asset `id`, saying so with the
    // file's name when there were more.
    template <typename Line>
    static void keepMostLines(std::string_view id, std::vector<Line>& lines) {
        if (lines.size() <= kMaxLines) return;
        sayLinesLeftOut(id, lines.size());
        lines.resize(kMaxLines);
    }
    // The text trimmed, split at line feeds, every piece trimmed; blank lines stay.
    static std::vector<std::string> coolStringFile(std::string_view text);
    // [min, max); empty when min is not below max.
    static std::vector<int> numberArray(int max, int min = 0);
    // The name of the chosen difficulty (MenuStatics::storyDifficulty); null outside 0..2.
    static std::optional<std::string> difficultyString();

private:
    static void sayLinesLeftOut(std::string_view id, std::size_t lines);
};

}  // namespace game
