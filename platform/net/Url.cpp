/*
 * Splits an https address into the host, port and target that a GET needs, or refuses it with a
 * reason. parseUrl checks the scheme and the characters of the whole text first, then cuts out the
 * authority, which ends at the first "/", "?" or "#". readHost and readPort fill the Url from that
 * part, and what follows becomes the target. The first failed check ends the work, so an error
 * holds one reason.
 */
#include "platform/net/Url.h"

#include <algorithm>
#include <cctype>

namespace platform::net {
namespace {

// Returns false so that a caller can report and give up in one statement; a null error drops the
// reason.
bool fail(std::string* error, const std::string& why) {
    if (error) *error = why;
    return false;
}

bool isHostChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// The target is later copied unchanged, so a line break or space has to be refused here. Bytes
// from 0x80 up pass.
bool isSafeText(std::string_view s) {
    for (char c : s) {
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '\\') return false;
    }
    return true;
}

bool readPort(std::string_view port, Url& url, std::string* error) {
    // At most five digits reach std::stoi, so the largest value is 99999 and the conversion can't
    // overflow. An empty port, as in "host:", is refused rather than read as 443.
    if (port.empty() || port.size() > 5 || port.find_first_not_of("0123456789") != std::string_view::npos)
        return fail(error, "malformed port");
    int value = std::stoi(std::string(port));
    if (value < 1 || value > 65535) return fail(error, "port out of range");
    url.port = value;
    return true;
}

bool readHost(std::string_view authority, Url& url, std::string* error) {
    std::string_view host = authority;
    std::optional<std::string_view> port;
    // An IPv6 address holds colons itself, so only the brackets tell where it ends: "[::1]:8443"
    // gives host "::1" and port "8443".
    if (!authority.empty() && authority.front() == '[') {
        std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return fail(error, "unclosed \"[\" in the host");
        host = authority.substr(1, close - 1);
        std::string_view rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') return fail(error, "unexpected text after the host");
        if (!rest.empty()) port = rest.substr(1);
        if (host.empty() || host.find_first_not_of("0123456789abcdefABCDEF:.") != std::string_view::npos)
            return fail(error, "malformed IPv6 host");
    } else {
        // The first colon ends the name, so an IPv6 address without brackets fails: "::1" leaves
        // an empty host.
        std::size_t colon = authority.find(':');
        if (colon != std::string_view::npos) {
            host = authority.substr(0, colon);
            port = authority.substr(colon + 1);
        }
        if (host.empty()) return fail(error, "no host");
        for (char c : host)
            if (!isHostChar(c)) return fail(error, "the host holds a character that is not allowed");
        if (host.front() == '.' || host.front() == '-' || host.find("..") != std::string_view::npos)
            return fail(error, "malformed host");
    }
    if (port && !readPort(*port, url, error)) return false;
    url.host.clear();
    for (char c : host) url.host += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return true;
}

}  // namespace

std::optional<Url> parseUrl(std::string_view text, std::string* error) {
    constexpr std::string_view scheme = "https://";
    if (text.size() < scheme.size() || !std::equal(scheme.begin(), scheme.end(), text.begin(), [](char a, char b) {
            return a == std::tolower(static_cast<unsigned char>(b));
        })) {
        fail(error, "not an https address");
        return std::nullopt;
    }
    if (!isSafeText(text)) {
        fail(error, "the address holds spaces, control characters or backslashes");
        return std::nullopt;
    }
    std::string_view rest = text.substr(scheme.size());
    std::size_t end = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, end);
    // Only the authority is searched, so an "@" in the path or query is allowed.
    if (authority.find('@') != std::string_view::npos) {
        fail(error, "user names in addresses are not supported");
        return std::nullopt;
    }
    Url url;
    if (!readHost(authority, url, error)) return std::nullopt;
    std::string_view target = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    target = target.substr(0, target.find('#'));
    url.target = target.empty() || target.front() != '/' ? "/" + std::string(target) : std::string(target);
    return url;
}

}  // namespace platform::net
