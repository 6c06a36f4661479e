/*
 * Checks how frame names are sorted into animations and thinned out. Trailing digits are cut from
 * a name to give its prefix, names with equal prefixes share a group, and a long list is reduced
 * to a few samples. The tests share no state and need only strings, no images.
 */
#include <gtest/gtest.h>

#include "tools/gallery/FrameGroups.h"

namespace gallery {
namespace {

TEST(FrameGroups, PrefixDropsOnlyTrailingDigits) {
    const std::pair<const char*, const char*> cases[] = {
        {"BF NOTE UP0003", "BF NOTE UP"}, {"BF NOTE UP MISS0000", "BF NOTE UP MISS"}, {"idle spirit_12", "idle spirit_"},
        {"GF IDLE", "GF IDLE"},           {"0017", ""},                               {"arrow2 left0001", "arrow2 left"},
    };
    for (const auto& [name, prefix] : cases) EXPECT_EQ(framePrefix(name), prefix) << name;
}

TEST(FrameGroups, GroupsKeepFirstAppearanceOrderAndSplitLongerPrefixes) {
    auto groups = groupByPrefix({"up0000", "up miss0000", "up0001", "idle0000", "up miss0001", "up0002"});
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].prefix, "up");
    EXPECT_EQ(groups[0].names, (std::vector<std::string>{"up0000", "up0001", "up0002"}));
    EXPECT_EQ(groups[1].prefix, "up miss");
    EXPECT_EQ(groups[1].names.size(), 2u);
    EXPECT_EQ(groups[2].prefix, "idle");
    EXPECT_TRUE(groupByPrefix({}).empty());
}

TEST(FrameGroups, SampleSpreadsEvenlyWithBothEnds) {
    std::vector<std::string> names;
    for (int i = 0; i < 31; ++i) names.push_back(std::to_string(i));
    // Eight picks from indices 0 to 30 leave seven gaps of about 4.29, which is not whole, so only
    // the ends and a strict rise (no repeats) are checked.
    auto eight = sampleFrames(names, 8);
    ASSERT_EQ(eight.size(), 8u);
    EXPECT_EQ(eight.front(), "0");
    EXPECT_EQ(eight.back(), "30");
    for (size_t i = 1; i < eight.size(); ++i) EXPECT_LT(std::stoi(eight[i - 1]), std::stoi(eight[i]));

    EXPECT_EQ(sampleFrames({"a", "b"}, 8), (std::vector<std::string>{"a", "b"}));
    // One pick cannot hold both ends, so the first name is kept.
    EXPECT_EQ(sampleFrames(names, 1), (std::vector<std::string>{"0"}));
    EXPECT_TRUE(sampleFrames(names, 0).empty());
}

}  // namespace
}  // namespace gallery
