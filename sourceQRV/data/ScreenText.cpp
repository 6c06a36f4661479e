/*
 * Shortens text to the byte and line limits of ScreenText, and tells the player only when
 * something was really cut.
 */
#include "sourceQRV/data/ScreenText.h"

#include <algorithm>

#include "engine/core/Trace.h"

namespace game {

namespace {
bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

bool cutForScreen(std::string& text) {
    std::size_t end = std::min(text.size(), ScreenText::kMaxBytes);
    std::size_t lines = 1;
    // Lowering `end` also stops the loop: the 16th newline would begin a 17th line, so the text
    // ends just before it.
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n' && ++lines > ScreenText::kMaxLines) end = i;
    // From here `end` is below text.size(), so text[end] can be read. A three-byte character at
    // 511 to 513 moves `end` from 512 back to 511.
    if (end == text.size()) return false;
    while (end > 0 && isContinuation(text[end])) --end;
    text.resize(end);
    return true;
}

std::string screenText(std::string text, const std::string& what, const std::string& source) {
    if (cutForScreen(text)) sayCutForScreen(what, source);
    return text;
}

void sayCutForScreen(const std::string& what, const std::string& source) {
    vx::tellPlayer(source + ": " + what + " is longer than the screen can show; it is cut to " +
                   std::to_string(ScreenText::kMaxBytes) + " bytes and " + std::to_string(ScreenText::kMaxLines) +
                   " lines");
}

}  // namespace game
