/*
 * Types the text of one JSON number, and rewrites JSON whose finite numbers are spelled too long
 * for RapidJSON. The rewriting walks the text once, steps over strings, measures each number with
 * scanNumber and converts only the long ones through parseFloat. Neither job checks the grammar or
 * keeps state between calls.
 */
#include "platform/runtime/JsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/runtime/NumberParse.h"
#include "platform/runtime/NumberText.h"

namespace platform::json {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t digitsFrom(std::string_view s, std::size_t i) {
    while (i < s.size() && isDigit(s[i])) ++i;
    return i;
}

// The end of the JSON number that starts at `begin`, with the length of its
// integer part and of its exponent's digits.
struct NumberSpan {
    std::size_t end, intDigits, expDigits;
};
NumberSpan scanNumber(std::string_view s, std::size_t begin) {
    std::size_t i = begin < s.size() && s[begin] == '-' ? begin + 1 : begin;
    std::size_t intEnd = digitsFrom(s, i);
    NumberSpan span{intEnd, intEnd - i, 0};
    if (span.end < s.size() && s[span.end] == '.') span.end = digitsFrom(s, span.end + 1);
    if (span.end < s.size() && (s[span.end] == 'e' || s[span.end] == 'E')) {
        std::size_t j = span.end + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        span.end = digitsFrom(s, j);
        span.expDigits = span.end - j;
    }
    return span;
}

}  // namespace

Number numberOf(std::string_view text) {
    Number n{Number::Kind::Double};
    const char* first = text.data();
    const char* last = text.data() + text.size();
    if (text.find_first_of(".eE") == std::string_view::npos) {
        // An integer past 64 signed bits gives a range error here and falls through to the
        // unsigned try.
        if (std::from_chars(first, last, n.i).ec == std::errc()) {
            if (n.i >= std::numeric_limits<int32_t>::min() && n.i <= std::numeric_limits<int32_t>::max()) {
                n.kind = Number::Kind::Int;
            } else if (n.i > 0 && n.i <= std::numeric_limits<uint32_t>::max()) {
                n.kind = Number::Kind::Uint;
                n.u = static_cast<uint64_t>(n.i);
            } else {
                n.kind = Number::Kind::Int64;
            }
            return n;
        }
        // Only 9223372036854775808 to 18446744073709551615 succeed here. The unsigned from_chars
        // takes no minus sign, so -9223372036854775809 goes on to parseFloat.
        if (std::from_chars(first, last, n.u).ec == std::errc()) {
            n.kind = Number::Kind::Uint64;
            return n;
        }
    }
    n.d = parseFloat(text);
    return n;
}

std::optional<std::string> withFiniteNumbersShortened(std::string_view text) {
    std::optional<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        char c = text[i];
        if (c == '"') {
            // Digits inside a string must stay untouched. The byte after a backslash is skipped
            // too, so an escaped quote does not end the string.
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (c != '-' && !isDigit(c)) {
            ++i;
            continue;
        }
        NumberSpan span = scanNumber(text, i);
        std::string_view number = text.substr(i, span.end - i);
        if (span.expDigits >= 3 || span.intDigits > 300) {
            double d = parseFloat(number);
            std::string shorter = std::isfinite(d) ? exactFloatText(d) : std::string();
            // The replacement must fit in the old bytes: "0e400" becomes "0.0" and two spaces,
            // while "1e100" would grow to "1e+100" and stays as it is.
            if (!shorter.empty() && shorter.size() <= number.size()) {
                // The copy is made at the first replacement. Lengths never change, so offsets
                // found in `text` hold in `out` too.
                if (!out) out.emplace(text);
                shorter.resize(number.size(), ' ');
                out->replace(i, number.size(), shorter);
            }
        }
        i = span.end > i ? span.end : i + 1;
    }
    return out;
}

}  // namespace platform::json
