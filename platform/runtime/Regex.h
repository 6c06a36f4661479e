#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A pattern that does not compile; the message holds the compiler's text and offset.
class RegexError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct RegexMatch {
    std::size_t position = 0;  // byte offset of the whole match
    std::size_t length = 0;    // byte length of the whole match
    // Group 0 is the whole match; a group that took no part is empty (nullopt).
    std::vector<std::optional<std::string>> groups;

    // The group's text, "" when it took no part or does not exist.
    std::string group(std::size_t i) const;
};

// A compiled regular expression (UTF-8 text). Copies share the compiled pattern.
class Regex {
public:
    enum Flags : unsigned { None = 0, IgnoreCase = 1u << 0, Global = 1u << 1 };

    // Throws RegexError when the pattern does not compile.
    explicit Regex(std::string_view pattern, unsigned flags = None);

    // The first match at or after byte `start`.
    std::optional<RegexMatch> search(std::string_view text, std::size_t start = 0) const;
    // Every non-overlapping match, left to right.
    std::vector<RegexMatch> searchAll(std::string_view text) const;
    // True when some part of the text matches.
    bool test(std::string_view text) const;
    // True when the whole text matches.
    bool matchesWhole(std::string_view text) const;
    // Replaces the first match, or every match with the Global flag. In the
    // replacement "$0" to "$9" stand for a group's text, "$$" for a dollar sign;
    // any other "$" is kept as written.
    std::string replace(std::string_view text, std::string_view replacement) const;

    bool global() const { return (flags_ & Global) != 0; }

private:
    struct Code;
    std::shared_ptr<const Code> code_;
    unsigned flags_;
};

}  // namespace platform
