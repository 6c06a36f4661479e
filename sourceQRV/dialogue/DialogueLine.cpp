/*
 * Splits a dialogue line by counting from its start: in ":dad:Hi" the speaker has 3 characters, so
 * the text begins at 3 + 2 = 5.
 */
#include "sourceQRV/dialogue/DialogueLine.h"

#include "platform/runtime/StringTrim.h"

namespace game {

DialogueLine DialogueLine::parse(std::string_view line) {
    DialogueLine out;
    std::size_t skip = 0;
    if (auto first = line.find(':'); first != std::string_view::npos) {
        auto second = line.find(':', first + 1);
        out.speaker = std::string(line.substr(first + 1, second == std::string_view::npos ? line.npos : second - first - 1));
        skip = out.speaker->size();
    }
    skip += 2;
    // For ":dad" skip is 5 but the size is 4, where substr would throw.
    out.text = skip < line.size() ? platform::trim(line.substr(skip)) : std::string();
    return out;
}

}  // namespace game
