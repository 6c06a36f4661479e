/*
 * Checks what ManifestResources::init leaves in the static tables of Assets, EmbeddedResources and
 * ManifestResources itself. Each test passes a config and a byte table to init, then reads those
 * tables back, so the fixture has to empty the shared ones first.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ManifestResources.h"
#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedResources.h"

namespace {

class ManifestResourcesTest : public ::testing::Test {
protected:
    // Both registries outlive a test, so a path or resource left by an earlier one could satisfy a
    // later check.
    void SetUp() override {
        platform::Assets::reset();
        platform::EmbeddedResources::clear();
    }
};

platform::Dynamic configWithRoot(platform::Dynamic root) {
    auto config = platform::Dynamic::record();
    config.set("rootPath", std::move(root));
    return config;
}

TEST_F(ManifestResourcesTest, ManifestPathsFollowTheRootPathByPlainConcatenation) {
    struct Case {
        platform::Dynamic config;
        std::string songsManifest;
    };
    // No separator is added: "data" gives "datamanifest/songs.json". A missing config and an empty
    // root both fall back to "./".
    const Case cases[] = {
        {platform::Dynamic(), "./manifest/songs.json"},
        {configWithRoot("data/"), "data/manifest/songs.json"},
        {configWithRoot("data"), "datamanifest/songs.json"},
        {configWithRoot(platform::Dynamic()), "./manifest/songs.json"},
    };
    for (const auto& c : cases) {
        // There is no reset between cases, so each init must replace the "songs" path of the one
        // before.
        ManifestResources::init(c.config, {});
        EXPECT_EQ(platform::Assets::libraryPaths()["songs"], c.songsManifest);
    }
}

TEST_F(ManifestResourcesTest, EveryLibraryIsPreloadedByNameInTableOrder) {
    ManifestResources::init(platform::Dynamic(), {});
    const std::vector<std::string> expected = {"songs", "shared", "tutorial", "week1", "week2",
                                               "week3", "week4",  "week5",    "week6", "default"};
    // The order is compared too, with "default" last. Only the names are filled in;
    // preloadLibraries stays empty.
    EXPECT_EQ(ManifestResources::preloadLibraryNames, expected);
    EXPECT_TRUE(ManifestResources::preloadLibraries.empty());
    EXPECT_EQ(platform::Assets::libraryPaths()["default"], "./manifest/default.json");
}

TEST_F(ManifestResourcesTest, TheExecutablesTableIsRegistered) {
    // One record ("n" -> "abc") and the empty name that ends the table.
    std::vector<std::uint8_t> table = {1, 0, 0, 0, 0, 0, 0, 0, 'n', 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c',
                                       0, 0, 0, 0, 0, 0, 0, 0};
    ManifestResources::init(platform::Dynamic(), table);
    const auto found = platform::EmbeddedResources::find("n");
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(std::string(found->begin(), found->end()), "abc");
}

}  // namespace
