/*
 * Cuts, joins and rewrites text by plain substring search, with case respected. split and
 * replaceAll share one scan: find the next hit from start, copy what lies before it, then jump
 * past it. The results own their characters, so they may outlive the views passed in.
 */
#include "engine/ui/util/UStrings.h"

namespace vx::ustr {

std::vector<std::string> split(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    // An empty separator would be found again at the same place without moving start, so the loop
    // below would never end.
    if (sep.empty()) {
        out.emplace_back(text);
        return out;
    }
    std::size_t start = 0;
    for (std::size_t at = text.find(sep); at != std::string_view::npos; at = text.find(sep, start)) {
        out.emplace_back(text.substr(start, at - start));
        start = at + sep.size();
    }
    out.emplace_back(text.substr(start));
    return out;
}

std::string join(const std::vector<std::string>& pieces, std::string_view sep) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) out += sep;
        out += pieces[i];
    }
    return out;
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    std::size_t start = 0;
    for (std::size_t at = text.find(from); at != std::string_view::npos; at = text.find(from, start)) {
        out.append(text.substr(start, at - start));
        out.append(to);
        // The search resumes in the source after the match, so inserted text is not searched
        // again: "aa" to "a" turns "aaaa" into "aa".
        start = at + from.size();
    }
    out.append(text.substr(start));
    return out;
}

}  // namespace vx::ustr
