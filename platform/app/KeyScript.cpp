/*
 * Turns the text of a key script into a list of strokes ordered by frame. loadKeyScript() reads
 * the file and hands its text to parseKeyScript(), which cuts it into lines and lets parseLine()
 * fill one stroke from each. The first bad line ends the parsing, and the result then holds an
 * error and no strokes.
 */
#include "platform/app/KeyScript.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>

#include "platform/files/Files.h"

namespace platform {

namespace {

// A key file is a few thousand lines; past this it is refused unread.
constexpr std::uint64_t kMaxKeyFileBytes = 16u << 20;

// The carriage return is trimmed as well, so a file with CRLF line ends parses like one with plain
// newlines.
std::string_view trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// The next word of `rest`, removed from it.
std::string_view word(std::string_view& rest) {
    rest = trim(rest);
    // With no blank left the search gives npos, and min() turns that into the rest of the line. An
    // exhausted line yields an empty word, which the callers refuse.
    const auto end = std::min(rest.find_first_of(" \t"), rest.size());
    std::string_view w = rest.substr(0, end);
    rest.remove_prefix(end);
    return w;
}

bool wholeNumber(std::string_view text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // from_chars stops at the first character that does not fit, so the end check is what refuses
    // "12a".
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// Empty on success, else the problem with this line.
std::string parseLine(std::string_view line, KeyStroke& out) {
    std::string_view rest = line;
    const std::string_view frame = word(rest);
    const std::string_view action = word(rest);
    if (!wholeNumber(frame, out.frame) || out.frame < 1)
        return "expected a frame number from 1, got \"" + std::string(frame) + "\"";
    if (action == "move") {
        out.kind = KeyStroke::Kind::MOUSE_MOVE;
        const std::string_view x = word(rest), y = word(rest);
        if (!wholeNumber(x, out.x) || !wholeNumber(y, out.y) || !trim(rest).empty())
            return "expected move <x> <y> in whole pixels";
        return {};
    }
    const std::string name(trim(rest));  // names may hold spaces ("Keypad 4")
    if (action != "down" && action != "up") return "expected down or up, got \"" + std::string(action) + "\"";
    out.down = action == "down";
    if (name.empty()) return "missing key name";
    if (name == "Mouse") {
        out.kind = KeyStroke::Kind::MOUSE_BUTTON;
        return {};
    }
    out.scancode = SDL_GetScancodeFromName(name.c_str());
    out.key = SDL_GetKeyFromName(name.c_str());
    if (out.scancode == SDL_SCANCODE_UNKNOWN || out.key == SDLK_UNKNOWN) return "unknown key \"" + name + "\"";
    return {};
}

}  // namespace

KeyScript parseKeyScript(std::string_view text, const std::string& sourceName) {
    KeyScript script;
    int lineNo = 0;
    while (!text.empty()) {
        const auto nl = std::min(text.find('\n'), text.size());
        const std::string_view line = trim(text.substr(0, nl));
        // The last line may lack its newline: nl is then the size, and min() keeps nl + 1 from
        // cutting past the end.
        text.remove_prefix(std::min(nl + 1, text.size()));
        ++lineNo;
        if (line.empty() || line.front() == '#') continue;
        KeyStroke stroke;
        std::string problem = parseLine(line, stroke);
        if (!problem.empty()) {
            script.error = sourceName + ":" + std::to_string(lineNo) + ": " + problem;
            // Earlier strokes are dropped, so a caller that ignores the error does not play half a
            // script.
            script.strokes.clear();
            return script;
        }
        script.strokes.push_back(stroke);
    }
    // A sort that is not stable could put an "up" ahead of the "down" written before it for the
    // same frame.
    std::stable_sort(script.strokes.begin(), script.strokes.end(),
                     [](const KeyStroke& a, const KeyStroke& b) { return a.frame < b.frame; });
    return script;
}

KeyScript loadKeyScript(const std::string& path) {
    std::string reason;
    const auto text = files::readText(path, &reason, files::Links::follow, kMaxKeyFileBytes);
    if (!text) {
        KeyScript script;
        script.error = "cannot read the key file: " + reason;
        return script;
    }
    return parseKeyScript(*text, path);
}

}  // namespace platform
