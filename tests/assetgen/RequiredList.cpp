/*
 * Turns the text of a required-asset list into entries, and turns the paths and sizes they name
 * into usable values. Parsing cuts the text into lines, trims them, splits them at bars and stores
 * each good entry with its line number, while bad lines go to an optional problem list. Only path
 * resolution touches the disk, and no state is kept between calls.
 */
#include "tests/assetgen/RequiredList.h"

#include <charconv>

namespace assetcheck {

namespace {

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// Empty fields are kept: "a||b" gives three fields, and a trailing bar adds an empty last one.
std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t bar = line.find('|', start);
        fields.emplace_back(
            trim(line.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return fields;
}

}  // namespace

std::vector<Requirement> parseRequiredList(std::string_view text, std::vector<std::string>* problems) {
    std::vector<Requirement> out;
    int lineNo = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        std::string_view line =
            trim(text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos));
        // Counted before blank and comment lines are skipped, so reported numbers match the text.
        ++lineNo;
        // size() + 1 ends the loop after the last line, since pos == size() still runs once for
        // the empty line behind a final newline.
        pos = end == std::string_view::npos ? text.size() + 1 : end + 1;
        if (line.empty() || line.front() == '#') continue;
        auto fields = splitFields(line);
        if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
            if (problems) problems->push_back("line " + std::to_string(lineNo) + ": no path: " + std::string(line));
            continue;
        }
        Requirement r;
        r.line = lineNo;
        r.kind = fields[0];
        r.path = fields[1];
        r.details.assign(fields.begin() + 2, fields.end());
        out.push_back(std::move(r));
    }
    return out;
}

std::optional<std::filesystem::path> resolveListedPath(const std::filesystem::path& root, const std::string& path) {
    constexpr std::string_view kLevel = "level:";
    if (path.rfind(kLevel, 0) != 0) return root / path;
    const std::string rest = path.substr(kLevel.size());
    const size_t slash = rest.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string lib = rest.substr(0, slash), rel = rest.substr(slash + 1);
    std::error_code ec;
    // The first folder with a match wins, so a level's own file hides a shared one.
    for (const std::string& folder : {"assets/" + lib + "/", std::string("assets/shared/"), std::string("assets/")}) {
        // Atlas paths name no extension: the png beside them decides.
        const auto candidate = root / (folder + rel);
        if (std::filesystem::exists(candidate, ec) ||
            std::filesystem::exists(std::filesystem::path(candidate.string() + ".png"), ec))
            return candidate;
    }
    return std::nullopt;
}

std::optional<std::pair<int, int>> parseSize(std::string_view text) {
    const size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    int w = 0, h = 0;
    auto a = std::from_chars(text.data(), text.data() + x, w);
    auto b = std::from_chars(text.data() + x + 1, text.data() + text.size(), h);
    // Both numbers must fill their side of the x completely, so "12x34px" and "12 x 34" are
    // refused.
    if (a.ec != std::errc() || a.ptr != text.data() + x || b.ec != std::errc() || b.ptr != text.data() + text.size() ||
        w <= 0 || h <= 0)
        return std::nullopt;
    return std::make_pair(w, h);
}

}  // namespace assetcheck
