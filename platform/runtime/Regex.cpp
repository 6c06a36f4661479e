// Wraps PCRE2 for searching, testing and replacing in UTF-8 text. The constructor compiles the
// pattern once, and each operation goes through run, which makes its own match data and copies the
// result into a RegexMatch. Positions and lengths are in bytes. The code unit width must be
// defined before pcre2.h is included, since that header picks its function names by it.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "platform/runtime/Regex.h"

#include <pcre2.h>

namespace platform {

// Owns the compiled pattern, which is freed with the last shared_ptr to it.
struct Regex::Code {
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

namespace {

// Holds the offsets of one match, with room for the whole match and each group of the pattern.
// Copying is barred because both copies would free the same block.
struct MatchData {
    pcre2_match_data* data;
    explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
    ~MatchData() { pcre2_match_data_free(data); }
    MatchData(const MatchData&) = delete;
    MatchData& operator=(const MatchData&) = delete;
};

// Runs one match; `extra` adds anchoring options. Match errors (such as the
// backtracking limit) count as no match.
std::optional<RegexMatch> run(const pcre2_code* code, std::string_view text, std::size_t start, uint32_t extra) {
    // A start equal to the size is allowed, since an empty match can lie at the very end.
    if (start > text.size()) return std::nullopt;
    MatchData md(code);
    int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, extra, md.data,
                         nullptr);
    if (rc <= 0) return std::nullopt;
    uint32_t count = pcre2_get_ovector_count(md.data);
    PCRE2_SIZE* ov = pcre2_get_ovector_pointer(md.data);
    RegexMatch m;
    m.position = ov[0];
    m.length = ov[1] - ov[0];
    m.groups.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        // `rc` is one more than the highest group that matched. With (a)|(b) on "a" it is 2 while
        // `count` is 3, so group 2 is added without a value and group numbers stay aligned.
        if (ov[2 * i] == PCRE2_UNSET || i >= static_cast<uint32_t>(rc))
            m.groups.emplace_back(std::nullopt);
        else
            m.groups.emplace_back(std::string(text.substr(ov[2 * i], ov[2 * i + 1] - ov[2 * i])));
    }
    return m;
}

// The start of the character after byte `pos` (UTF-8 continuation bytes skipped).
std::size_t nextChar(std::string_view text, std::size_t pos) {
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    return pos;
}

void appendReplacement(std::string& out, std::string_view replacement, const RegexMatch& m) {
    for (std::size_t i = 0; i < replacement.size(); ++i) {
        char c = replacement[i];
        if (c == '$' && i + 1 < replacement.size()) {
            char next = replacement[i + 1];
            if (next == '$') {
                out += '$';
                ++i;
                continue;
            }
            // One digit is read: "$12" is group 1 followed by a plain 2, and $0 is the whole
            // match. A dollar sign before anything else, or at the end, is copied as it is.
            if (next >= '0' && next <= '9') {
                out += m.group(static_cast<std::size_t>(next - '0'));
                ++i;
                continue;
            }
        }
        out += c;
    }
}

}  // namespace

// A group that took no part and a number past the last group both give an empty string.
std::string RegexMatch::group(std::size_t i) const {
    return i < groups.size() && groups[i] ? *groups[i] : std::string();
}

Regex::Regex(std::string_view pattern, unsigned flags) : flags_(flags) {
    // With the second option, invalid UTF-8 in the searched text does not make the match fail with
    // an error; the bad bytes just never match. The pattern itself must still be valid.
    uint32_t options = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF;
    if (flags & IgnoreCase) options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code =
        pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error, &offset, nullptr);
    if (!code) {
        PCRE2_UCHAR message[256];
        pcre2_get_error_message(error, message, sizeof message);
        throw RegexError("Invalid regular expression \"" + std::string(pattern) + "\" at offset " +
                         std::to_string(offset) + ": " + reinterpret_cast<const char*>(message));
    }
    auto holder = std::make_shared<Code>();
    holder->code = code;
    code_ = std::move(holder);
}

std::optional<RegexMatch> Regex::search(std::string_view text, std::size_t start) const {
    return run(code_->code, text, start, 0);
}

std::vector<RegexMatch> Regex::searchAll(std::string_view text) const {
    std::vector<RegexMatch> all;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        auto m = run(code_->code, text, pos, 0);
        if (!m) break;
        // An empty match must push the position on, or the loop would never end. On "baa", a*
        // gives an empty match at 0, "aa" at 1 and an empty match at 3; the position then becomes
        // 4 and the loop stops.
        pos = m->length ? m->position + m->length : nextChar(text, m->position);
        all.push_back(std::move(*m));
    }
    return all;
}

bool Regex::test(std::string_view text) const { return run(code_->code, text, 0, 0).has_value(); }

bool Regex::matchesWhole(std::string_view text) const {
    // Anchoring both ends makes PCRE2 try other alternatives until one reaches the end, so a|ab
    // accepts "ab". Checking the length of an ordinary match would see only "a".
    return run(code_->code, text, 0, PCRE2_ANCHORED | PCRE2_ENDANCHORED).has_value();
}

std::string Regex::replace(std::string_view text, std::string_view replacement) const {
    std::vector<RegexMatch> matches;
    if (global()) {
        matches = searchAll(text);
    } else if (auto m = search(text)) {
        matches.push_back(std::move(*m));
    }
    std::string out;
    std::size_t copied = 0;
    // Matches were all found in the original text, so inserted text is never searched again.
    // `copied` marks the end of the last match, and the text between matches goes over unchanged.
    for (const auto& m : matches) {
        out.append(text.substr(copied, m.position - copied));
        appendReplacement(out, replacement, m);
        copied = m.position + m.length;
    }
    out.append(text.substr(copied));
    return out;
}

}  // namespace platform
