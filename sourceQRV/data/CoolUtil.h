#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Text assets as lists of trimmed lines, and two small helpers used with them.
class CoolUtil {
public:
    static inline const std::vector<std::string> difficultyArray = {"EASY", "NORMAL", "HARD"};

    // The lines of a text asset; empty (with a trace line) when it cannot be read.
    static std::vector<std::string> coolTextFile(std::string_view id);
    // The text trimmed, split at line feeds, every piece trimmed; blank lines stay.
    static std::vector<std::string> coolStringFile(std::string_view text);
    // [min, max); empty when min is not below max.
    static std::vector<int> numberArray(int max, int min = 0);
    // The name of a difficulty 0..2; "" outside that range.
    static std::string difficultyString(int difficulty);
};

}  // namespace game
