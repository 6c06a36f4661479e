#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace platform::net {

// The parts of an "https://host[:port][/path][?query]" address that a GET needs.
struct Url {
    std::string host;      // lower-cased name or dotted IPv4; "[...]" IPv6 without brackets
    int port = 443;
    std::string target;    // path and query as sent, "/" when empty; the fragment dropped
};

// No value, with the reason in *error, for anything but a well-formed https address:
// another scheme, user info, an empty or malformed host, a port outside 1-65535, or
// control characters, spaces or backslashes anywhere.
std::optional<Url> parseUrl(std::string_view text, std::string* error = nullptr);

}  // namespace platform::net
