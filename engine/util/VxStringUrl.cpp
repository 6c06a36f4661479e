/*
 * Finds the host of a URL, or the last two labels of that host, with regular expressions.
 * getHost() matches the front of the text, percent-decodes the captured host and lowers its case.
 * getDomain() works on that result and turns away hosts that are not dotted names. Both return an
 * empty string when nothing fits.
 */
#include <cctype>

#include "engine/util/AsciiCase.h"
#include "engine/util/VxStringUtil.h"
#include "platform/runtime/Regex.h"

namespace vx {

namespace {
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "+" reads as a space and "%XX" as that byte; a malformed escape stays as written.
std::string percentDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '+') {
            out += ' ';
        } else if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            // "%2D" gives 2 * 16 + 13 = 45, the byte for "-".
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}
}  // namespace

std::string VxStringUtil::getHost(std::string_view url) {
    static const platform::Regex hostRegex(
        R"(^(?:[a-z][a-z0-9+\-.]*://)?(?:[a-z0-9\-._~%!$&'()*+,;=]+@)?([a-z0-9\-._~%]{3,}|\[[a-f0-9:.]+\])?(?::[0-9]+)?)",
        platform::Regex::IgnoreCase);
    auto m = hostRegex.search(url);
    if (!m || m->groups.size() < 2 || !m->groups[1]) return "";
    return toLowerAscii(percentDecode(*m->groups[1]));
}

std::string VxStringUtil::getDomain(std::string_view url) {
    static const platform::Regex notDomain(R"(^(localhost|[0-9.]+|\[[a-f0-9:.]+\])$)", platform::Regex::IgnoreCase);
    static const platform::Regex domain(R"(^(?:[a-z0-9\-]+\.)*([a-z0-9\-]+\.[a-z0-9\-]+)$)",
                                        platform::Regex::IgnoreCase);
    std::string host = getHost(url);
    if (notDomain.test(host)) return "";
    // "a.b.example.com" gives "example.com"; a single label does not match.
    auto m = domain.search(host);
    return m ? toLowerAscii(m->group(1)) : "";
}

}  // namespace vx
