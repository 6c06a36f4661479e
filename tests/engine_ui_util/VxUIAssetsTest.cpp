/*
 * Checks the image and text ids of VxUIAssets against the asset generator's required list, which
 * is read from the source tree at run time, so a listed id or size changed on one side alone fails
 * here. A helper turns the list into a map for one kind of entry, and the test looks the constants
 * up in it. The nine-slice strings are compared with literals instead, without the list.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/ui/util/VxUIAssets.h"

using namespace vx;

namespace {

// Id -> what follows it ("WxH" for images) in the asset generator's list of what the pack holds,
// for the entries of one kind ("image", "text").
std::map<std::string, std::string> packEntries(const std::string& kind) {
    // A list that can't be opened gives an empty map, as the first getline fails; the presence
    // checks in the test then report the ids.
    std::ifstream in(std::string(VEXO_SOURCE_DIR) + "/tools/assetgen/required-assets.txt");
    std::map<std::string, std::string> entries;
    std::string line, prefix = kind + " | ";
    while (std::getline(in, line)) {
        if (!line.starts_with(prefix)) continue;
        std::istringstream parts(line.substr(prefix.size()));
        std::string id, bar, size;
        // Reading stops at whitespace, so "some/id | 18x54" gives the id, the bar and "18x54". An
        // entry with nothing after its id is stored with an empty size, which is enough for a
        // presence check.
        parts >> id >> bar >> size;
        entries[id] = size;
    }
    return entries;
}

}  // namespace

TEST(VxUIAssets, EveryImageIsInThePackWithItsSize) {
    const std::pair<const std::string*, const char*> images[] = {
        {&VxUIAssets::IMG_BUTTON, "18x54"},         {&VxUIAssets::IMG_BUTTON_ARROW_DOWN, "18x54"},
        {&VxUIAssets::IMG_BUTTON_ARROW_LEFT, "18x54"}, {&VxUIAssets::IMG_BUTTON_ARROW_RIGHT, "18x54"},
        {&VxUIAssets::IMG_BUTTON_ARROW_UP, "18x54"}, {&VxUIAssets::IMG_BUTTON_THIN, "18x54"},
        {&VxUIAssets::IMG_BUTTON_TOGGLE, "18x108"}, {&VxUIAssets::IMG_CHECK_MARK, "16x16"},
        {&VxUIAssets::IMG_CHECK_BOX, "16x16"},      {&VxUIAssets::IMG_CHROME, "18x18"},
        {&VxUIAssets::IMG_CHROME_LIGHT, "18x18"},   {&VxUIAssets::IMG_CHROME_FLAT, "12x12"},
        {&VxUIAssets::IMG_CHROME_INSET, "12x12"},   {&VxUIAssets::IMG_RADIO, "11x11"},
        {&VxUIAssets::IMG_RADIO_DOT, "11x11"},      {&VxUIAssets::IMG_TAB, "18x18"},
        {&VxUIAssets::IMG_TAB_BACK, "18x18"},       {&VxUIAssets::IMG_BOX, "16x16"},
        {&VxUIAssets::IMG_DROPDOWN, "10x6"},        {&VxUIAssets::IMG_PLUS, "6x6"},
        {&VxUIAssets::IMG_MINUS, "6x6"},            {&VxUIAssets::IMG_HILIGHT, "5x5"},
        {&VxUIAssets::IMG_INVIS, "5x5"},            {&VxUIAssets::IMG_SWATCH, "16x16"},
        {&VxUIAssets::IMG_TOOLTIP_ARROW, "60x15"},  {&VxUIAssets::IMG_FINGER_SMALL, "16x16"},
        {&VxUIAssets::IMG_FINGER_BIG, "32x32"},
    };
    auto pack = packEntries("image");
    for (const auto& [id, size] : images) {
        // Stops before the lookup below, since operator[] would insert an empty entry for an
        // unknown id.
        ASSERT_TRUE(pack.count(*id)) << *id;
        EXPECT_EQ(pack[*id], size) << *id;
    }
    auto texts = packEntries("text");
    // These constants hold ids without an extension, while the list names the files with ".xml".
    for (const auto* id : {&VxUIAssets::XML_DEFAULTS_ID, &VxUIAssets::XML_DEFAULT_POPUP_ID,
                           &VxUIAssets::XML_DEFAULT_LOADING_SCREEN_ID})
        EXPECT_TRUE(texts.count(*id + ".xml")) << *id;
    EXPECT_EQ(VxUIAssets::SLICE9_BUTTON, "6,6,11,11");
    EXPECT_EQ(VxUIAssets::SLICE9_BUTTON_THIN, "2,2,15,15");
    EXPECT_EQ(VxUIAssets::SLICE9_TAB, VxUIAssets::SLICE9_BUTTON_TOGGLE);
}
