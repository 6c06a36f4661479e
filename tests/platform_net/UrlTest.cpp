/*
 * Checks parseUrl with two tables: addresses it must split into host, port and request target, and
 * addresses it must refuse with an error text. No network is involved.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/Url.h"

using platform::net::parseUrl;

TEST(Url, WellFormedAddresses) {
    struct Case {
        std::string text, host;
        int port;
        std::string target;
    };
    // The host comes back in lower case and without the brackets of an IPv6 address, while the
    // path keeps its case. The port defaults to 443, a fragment is dropped, and a query without a
    // path gets a slash, so "?q" becomes "/?q".
    const Case cases[] = {
        {"https://example.org", "example.org", 443, "/"},
        {"HTTPS://Example.ORG/version.downloadMe", "example.org", 443, "/version.downloadMe"},
        {"https://127.0.0.1:8443/a/b?x=1&y=2#frag", "127.0.0.1", 8443, "/a/b?x=1&y=2"},
        {"https://host?q", "host", 443, "/?q"},
        {"https://[::1]:9000/", "::1", 9000, "/"},
        {"https://[::1]", "::1", 443, "/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto url = parseUrl(c.text, &error);
        ASSERT_TRUE(url) << error;
        EXPECT_EQ(url->host, c.host);
        EXPECT_EQ(url->port, c.port);
        EXPECT_EQ(url->target, c.target);
    }
}

TEST(Url, MalformedOrUnsafeAddressesAreRefused) {
    // The length 26 keeps the zero byte inside its string (19 + 1 + 6 characters); without it the
    // text would end at "example.org" and be valid. Ports 0 and 65536 lie just outside the range 1
    // to 65535.
    const std::string refused[] = {
        "",
        "http://example.org/",
        "ftp://example.org/",
        "example.org/version",
        "https://",
        "https:///path",
        "https://user:pw@example.org/",
        "https://exa mple.org/",
        "https://example.org/a b",
        "https://example.org\r\nHost: evil/",
        std::string("https://example.org\0.evil/", 26),
        "https://example.org\\@evil/",
        "https://example.org:0/",
        "https://example.org:65536/",
        "https://example.org:99999999999999999999/",
        "https://example.org:/",
        "https://example.org:8a/",
        "https://exa_mple.org/",
        "https://../",
        "https://-bad.org/",
        "https://[::1/",
        "https://[zz]/",
        "https://[::1]x/",
    };
    for (const auto& text : refused) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(parseUrl(text, &error));
        EXPECT_FALSE(error.empty());
    }
}
