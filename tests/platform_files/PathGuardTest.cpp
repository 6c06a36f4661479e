/*
 * Checks the two guards for names and paths that come as text: isBareName judges a single name,
 * resolveInside joins a relative path to a root or refuses it. The tables pair accepted spellings
 * with near misses.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/files/PathGuard.h"

using platform::files::isBareName;
using platform::files::resolveInside;

TEST(PathGuard, BareNames) {
    struct Case {
        std::string name;
        bool ok;
    };
    // Dots are refused only as the whole name "." or "..", so "a..b" passes. The explicit length 3
    // keeps the zero byte, which a plain literal would end at.
    const Case cases[] = {
        {"dad battle", true}, {"replay-1.json", true}, {"a..b", true},  {".hidden", true},
        {"", false},          {".", false},            {"..", false},   {"a/b", false},
        {"a\\b", false},      {"C:", false},           {"c:x", false},  {std::string("a\0b", 3), false},
    };
    for (const auto& c : cases) EXPECT_EQ(isBareName(c.name), c.ok) << c.name;
}

TEST(PathGuard, ResolveInsideKeepsPathsUnderRoot) {
    struct Case {
        std::string relative;
        const char* expected;  // null: refused
    };
    // Empty parts and "." are dropped, as in "./data//x.txt". "a/.." never leaves the root but is
    // refused, as it names the root itself.
    const Case cases[] = {
        {"images/logo.png", "root/images/logo.png"},
        {"./data//x.txt", "root/data/x.txt"},
        {"data/dad battle/", "root/data/dad battle"},
        {"", nullptr},
        {".", nullptr},
        {"/etc/passwd", nullptr},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"a/..", nullptr},
        {"a\\..\\x", nullptr},
        {"C:/x", nullptr},
        {std::string("a\0/x", 4), nullptr},
    };
    for (const auto& c : cases) {
        auto got = resolveInside("root", c.relative);
        if (c.expected) {
            ASSERT_TRUE(got.has_value()) << c.relative;
            EXPECT_EQ(got->string(), c.expected) << c.relative;
        } else {
            EXPECT_FALSE(got.has_value()) << c.relative;
        }
    }
}
