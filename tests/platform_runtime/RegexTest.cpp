/*
 * Checks Regex through small tables of pattern, text and expected result, covering whole matches,
 * searches, replacement and compile errors. Each pattern is compiled by the constructor, and the
 * calls that follow work on that compiled object. Positions and lengths are counted in bytes,
 * while matching steps over whole UTF-8 characters. A search that finds nothing gives a false
 * result, and only a pattern that doesn't compile is expected to throw.
 */
#include <gtest/gtest.h>

#include "platform/runtime/Regex.h"

using namespace platform;

TEST(Regex, WholeMatchPatterns) {
    struct Case {
        const char* pattern;
        const char* text;
        bool whole;
    } cases[] = {
        {R"(-?([0-9]+)?(\.)?([0-9]*)?)", "-12.5", true},
        {R"(-?([0-9]+)?(\.)?([0-9]*)?)", "", true},
        {R"(-?([0-9]+)?(\.)?([0-9]*)?)", "12a", false},
        {R"([0-9]+)", "123", true},
        {R"([0-9]+)", "123 ", false},
        {R"([0-9]+)", "x123", false},
        {R"([0-9]+\.[0-9]+)", "1.5", true},
        {R"([0-9]+\.[0-9]+)", "1.", false},
        {R"([\w]+\.[\w]+)", "file.png", true},
        {R"([\w]+\.[\w]+)", "a.b.c", false},
        {R"(a|ab)", "ab", true},  // the second branch must be tried for a whole match
    };
    for (const auto& c : cases)
        EXPECT_EQ(Regex(c.pattern).matchesWhole(c.text), c.whole) << c.pattern << " / " << c.text;
}

TEST(Regex, IgnoreCaseColourPattern) {
    // Three or four pairs mean exactly six or eight hex digits, so the five digits of #ff00a fail.
    // The inner repeated pair is a group as well, which is why the full digit run is group 2.
    Regex colour("^(0x|#)(([A-F0-9]{2}){3,4})$", Regex::IgnoreCase);
    auto m = colour.search("#ff00Aa");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->group(1), "#");
    EXPECT_EQ(m->group(2), "ff00Aa");
    EXPECT_TRUE(colour.test("0XFF00AA11"));
    EXPECT_FALSE(colour.test("#ff00a"));
    EXPECT_FALSE(Regex("^(0x|#)(([A-F0-9]{2}){3,4})$").test("#ff00aa"));
}

TEST(Regex, SearchReportsPositionAndUnsetGroups) {
    Regex r("(a)|(b)");
    auto m = r.search("xxb", 0);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->position, 2u);
    EXPECT_EQ(m->length, 1u);
    // In groups, a branch that took no part has no value, which differs from an empty match. The
    // group() call flattens that: even index 9, which the pattern doesn't have, reads as an empty
    // string.
    EXPECT_FALSE(m->groups[1].has_value());
    EXPECT_EQ(m->groups[2], "b");
    EXPECT_EQ(m->group(9), "");
    // A start beyond the end of the text is an ordinary miss, not an error.
    EXPECT_FALSE(r.search("ab", 5));
    EXPECT_EQ(r.searchAll("abxab").size(), 4u);
}

TEST(Regex, ReplaceFirstOrGlobal) {
    struct Case {
        const char* pattern;
        unsigned flags;
        const char* text;
        const char* replacement;
        const char* result;
    } cases[] = {
        {">[^`<]*<", Regex::Global, "<a>text<b/> <c>x</c></a>", ">#<", "<a>#<b/>#<c>#</c>#</a>"},
        {"o", Regex::None, "foo", "0", "f0o"},
        {"o", Regex::Global, "foo", "0", "f00"},
        {"(\\w+)@(\\w+)", Regex::Global, "me@host you@there", "$2:$1", "host:me there:you"},
        {"x", Regex::Global, "axb", "$$", "a$b"},
        {"x", Regex::Global, "axb", "$a", "a$ab"},
        {"x*", Regex::Global, "abc", "-", "-a-b-c-"},
        {"é", Regex::Global | Regex::IgnoreCase, "ÉtÉ", "e", "ete"},
        {"zzz", Regex::Global, "abc", "-", "abc"},
    };
    // An empty match also counts: x* over abc matches at 0, 1, 2 and 3, giving four dashes around
    // the untouched letters. In a replacement $$ yields one dollar, and a dollar before anything
    // that is no group number stays as written.
    for (const auto& c : cases)
        EXPECT_EQ(Regex(c.pattern, c.flags).replace(c.text, c.replacement), c.result) << c.pattern << " / " << c.text;
}

TEST(Regex, EmptyMatchesStepOverWholeCharacters) {
    // The empty pattern matches at bytes 0, 2 and 3. Stepping by one byte would also report
    // position 1, inside the character.
    auto all = Regex("").searchAll("é!");
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[1].position, 2u);  // after the two bytes of é
}

TEST(Regex, InvalidUtf8TextDoesNotFail) {
    EXPECT_TRUE(Regex("b").test("a\xff\xfe b"));
    // The literal is split because a hex escape takes every hex digit after it, so an adjoining b
    // would become part of the escape.
    EXPECT_FALSE(Regex("a.b").matchesWhole("a\xff" "b"));  // a broken byte matches nothing
}

TEST(Regex, BadPatternThrowsWithCompilerMessage) {
    for (const char* pattern : {"(", "[a-", "a{2,1}", "*"}) {
        try {
            Regex r(pattern);
            ADD_FAILURE() << "compiled: " << pattern;
        } catch (const RegexError& e) {
            EXPECT_NE(std::string(e.what()).find("offset"), std::string::npos) << e.what();
        }
    }
}
