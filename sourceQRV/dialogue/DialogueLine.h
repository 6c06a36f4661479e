#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace game {

// One dialogue line, ":speaker:text": the speaker is the piece between the first and the
// second colon; the text starts two characters after the speaker's length, trimmed, so
// later colons belong to the text. Without a colon there is no speaker and the text
// loses its first two characters.
struct DialogueLine {
    std::optional<std::string> speaker;
    std::string text;

    static DialogueLine parse(std::string_view line);
};

}  // namespace game
