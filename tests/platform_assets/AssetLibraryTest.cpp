/*
 * Builds libraries from a scratch folder tree and checks which files each one claims, then sends
 * one through its manifest JSON and back to show that ids, files and types survive.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AssetTree.h"
#include "platform/assets/AssetLibrary.h"

using platform::AssetLibrary;
using platform::AssetType;

namespace {

std::vector<std::string> ids(const AssetLibrary& lib) {
    std::vector<std::string> out;
    for (const auto& e : lib.entries()) out.push_back(e.id);
    return out;
}

}  // namespace

TEST_F(AssetTree, FolderLibrariesWriteManifestsThatReadBackTheSame) {
    write("assets/data/songs.txt", "");
    write("assets/music/menu.ogg", "");
    write("assets/fonts/vcr.ttf", "");
    write("assets/week1/images/sky.png", "");
    write("assets/songs/Tutorial/Inst.ogg", "");

    // The default library leaves out the folders named in the list, here week1 and songs, whose
    // files belong to libraries of their own.
    auto base = AssetLibrary::fromFolder("default", root(), {"week1", "songs"});
    EXPECT_EQ(ids(*base), (std::vector<std::string>{"assets/data/songs.txt", "assets/fonts/vcr.ttf",
                                                     "assets/music/menu.ogg"}));
    auto songs = AssetLibrary::fromFolder("songs", root(), {});
    EXPECT_EQ(ids(*songs), std::vector<std::string>{"songs:assets/songs/Tutorial/Inst.ogg"});
    EXPECT_EQ(songs->entries()[0].type, AssetType::MUSIC);

    std::string error;
    auto again = AssetLibrary::fromManifest("default", base->manifestJson(), &error, nullptr);
    ASSERT_TRUE(again) << error;
    // Sizes must match before the loop, which indexes both entry lists together.
    ASSERT_EQ(ids(*again), ids(*base));
    for (std::size_t i = 0; i < base->assetCount(); ++i) {
        EXPECT_EQ(again->entries()[i].file, base->entries()[i].file);
        EXPECT_EQ(again->entries()[i].type, base->entries()[i].type);
    }
    // A library without a folder is still returned, with no entries, instead of null.
    EXPECT_EQ(AssetLibrary::fromFolder("week9", root(), {})->assetCount(), 0u);
}
