/*
 * Checks the atlas readers, the matching of list items and the reader of the requirement list on
 * small literal inputs. Good input is compared with the expected values, while bad input must give
 * no value or a recorded problem. The cases need no files and share nothing, so they can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "tests/assetgen/AtlasFrames.h"
#include "tests/assetgen/RequiredList.h"

using namespace assetcheck;

TEST(RequiredAssetChecks, AtlasItemsMatchPrefixesCountsAndIndices) {
    const std::vector<std::string> names{"BF NOTE UP0000", "BF NOTE UP0001", "BF NOTE UP MISS0000", "dance0030",
                                         "dance0002.png",  "dance0014",      "idle spirit_3"};
    struct Case {
        const char* item;
        bool ok;
    };
    // The seven names make "*7" pass and "*8" fail. "BF NOTE UP0" matches two of them, as the MISS
    // name goes on with a space instead of a 0, and the indices 2, 14 and 30 are found although
    // the names are unsorted and one ends in ".png".
    const Case cases[] = {
        {"BF NOTE UP0", true},
        {"BF NOTE UP0 *2", true},
        {"BF NOTE UP0 *3", false},
        {"BF NOTE DOWN0", false},
        {"dance =2,14,30", true},
        {"dance =0-2", false},
        {"idle spirit_ =3", true},
        {"*7", true},
        {"*8", false},
        {"dance =x", false},
        {"bf note up0", false},
    };
    for (const auto& c : cases) EXPECT_EQ(checkAtlasItem(names, c.item).empty(), c.ok) << c.item;
}

TEST(RequiredAssetChecks, DescriptionsParseOrExplainWhy) {
    std::string error;
    auto sparrow = sparrowFrameNames(
        R"(<TextureAtlas><SubTexture name="a0000" x="0" y="0" width="2" height="2"/></TextureAtlas>)", &error);
    ASSERT_TRUE(sparrow);
    EXPECT_EQ(*sparrow, std::vector<std::string>{"a0000"});
    // The missing y is enough to refuse the entry; the line after it fails earlier, as XML with an
    // unclosed element.
    EXPECT_FALSE(sparrowFrameNames(R"(<TextureAtlas><SubTexture name="a" x="0"/></TextureAtlas>)", &error));
    EXPECT_FALSE(sparrowFrameNames("<TextureAtlas>", &error));

    auto packer = packerFrameNames("up_0 = 0 0 10 12\r\nup_1 = 10 0 10 12\n", &error);
    ASSERT_TRUE(packer);
    EXPECT_EQ(packer->size(), 2u);
    // Three numbers where a frame needs four.
    EXPECT_FALSE(packerFrameNames("up_0 = 0 0 10\n", &error));

    auto arrayForm =
        texturePackerFrameNames(R"({"frames":[{"filename":"dance0","frame":{"x":0,"y":0,"w":1,"h":1}}]})", &error);
    auto hashForm = texturePackerFrameNames(R"({"frames":{"dance0":{"frame":{"x":0,"y":0,"w":1,"h":1}}}})", &error);
    ASSERT_TRUE(arrayForm && hashForm);
    // Both JSON forms must yield equal lists, so callers need not know which one a file uses.
    EXPECT_EQ(*arrayForm, *hashForm);
    EXPECT_FALSE(texturePackerFrameNames(R"({"frames":[{"filename":"x"}]})", &error));
}

TEST(RequiredAssetChecks, ListLinesSplitOnBarsAndSkipComments) {
    std::vector<std::string> problems;
    auto list = parseRequiredList("# note\n\nsparrow | a/b | x y *2 | \" \r\nimage|c.png|4x5\nbroken\n", &problems);
    ASSERT_EQ(list.size(), 2u);
    // The comment and the blank line are counted, so reported numbers match the file as an editor
    // shows it.
    EXPECT_EQ(list[0].line, 3);
    EXPECT_EQ(list[0].details, (std::vector<std::string>{"x y *2", "\""}));
    EXPECT_EQ(list[1].path, "c.png");
    EXPECT_EQ(parseSize(list[1].details[0]), std::make_pair(4, 5));
    EXPECT_FALSE(parseSize("4x"));
    EXPECT_FALSE(parseSize("0x3"));
    // "broken" has no bars and is the one line reported; the comment and the blank line are no
    // problems.
    ASSERT_EQ(problems.size(), 1u);
}
