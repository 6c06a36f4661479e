/*
 * Reads a leading integer or decimal number from text that may go on with something else. Both
 * parsers skip white space, take the sign themselves and then consume digits. parseFloat first
 * marks out the exact span of the number, lets std::from_chars convert that span, and falls back
 * on magnitudeOf when the result does not fit a double.
 */
#include "platform/runtime/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/runtime/StringTrim.h"

namespace platform {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::size_t skipSpace(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && isTrimSpace(s[i])) ++i;
    return i;
}

// Decimal exponent of the leading significant digit, for numbers from_chars cannot hold.
long magnitudeOf(std::string_view intDigits, std::string_view fracDigits, long exponent) {
    // The result m places the value between 10^(m-1) and 10^m: "123" gives 3, "0.001" gives -2.
    // Digits that are all zero give the lowest long, so they count as tiny whatever the exponent.
    std::size_t lead = intDigits.find_first_not_of('0');
    if (lead != std::string_view::npos) return static_cast<long>(intDigits.size() - lead) + exponent;
    std::size_t fracLead = fracDigits.find_first_not_of('0');
    if (fracLead == std::string_view::npos) return std::numeric_limits<long>::min();
    return exponent - static_cast<long>(fracLead);
}

}  // namespace

std::optional<int32_t> parseInt(std::string_view text) {
    std::size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    uint32_t value = 0;
    bool any = false;
    // The prefix counts only with a hexadecimal digit behind it. Otherwise the decimal branch
    // reads the "0" of "0x" and stops at the x, giving 0.
    if (i + 2 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X') &&
        hexValue(text[i + 2]) >= 0) {
        for (i += 2; i < text.size() && hexValue(text[i]) >= 0; ++i) {
            value = value * 16u + static_cast<uint32_t>(hexValue(text[i]));
            any = true;
        }
    } else {
        for (; i < text.size() && isDigit(text[i]); ++i) {
            value = value * 10u + static_cast<uint32_t>(text[i] - '0');
            any = true;
        }
    }
    if (!any) return std::nullopt;
    // Unsigned arithmetic wraps instead of overflowing, so "4294967295" ends as -1 and "-0x10" as
    // -16.
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

double parseFloat(std::string_view text) {
    std::size_t i = skipSpace(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    std::size_t intEnd = i;
    while (intEnd < text.size() && isDigit(text[intEnd])) ++intEnd;
    std::size_t end = intEnd;
    std::size_t fracBegin = intEnd, fracEnd = intEnd;
    if (end < text.size() && text[end] == '.') {
        fracBegin = fracEnd = end + 1;
        while (fracEnd < text.size() && isDigit(text[fracEnd])) ++fracEnd;
        // A point belongs to the number when digits stand on either side of it, so "1." and ".5"
        // are both taken.
        if (fracEnd > fracBegin || intEnd > start) end = fracEnd;
    }
    if (intEnd == start && fracEnd == fracBegin) return std::numeric_limits<double>::quiet_NaN();

    long exponent = 0;
    if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
        std::size_t j = end + 1;
        bool expNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
        // An "e" without digits after it is not an exponent: "2em" reads as 2, with `end` left
        // before the e.
        if (j < text.size() && isDigit(text[j])) {
            // All exponent digits are consumed, but the value stops growing once it reaches
            // 100000, so a long run of digits cannot overflow the long.
            for (; j < text.size() && isDigit(text[j]); ++j)
                if (exponent < 100000) exponent = exponent * 10 + (text[j] - '0');
            if (expNegative) exponent = -exponent;
            end = j;
        }
    }

    double value = 0.0;
    // The span starts after the sign because from_chars rejects a leading plus.
    auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    (void)ptr;
    // from_chars reports too large and too small alike and leaves `value` unset, so the magnitude
    // decides: "1e400" gives 401 and infinity, "1e-400" gives -399 and zero.
    if (ec == std::errc::result_out_of_range) {
        long magnitude = magnitudeOf(text.substr(start, intEnd - start), text.substr(fracBegin, fracEnd - fracBegin),
                                     exponent);
        value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // Negating last keeps the sign of zero, so "-0" gives -0.0.
    return negative ? -value : value;
}

}  // namespace platform
