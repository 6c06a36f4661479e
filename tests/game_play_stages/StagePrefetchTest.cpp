// The pictures decoded ahead for a stage are the ones its builder reads: each is taken by
// the build, and every picture the build shows was among them.
#include <set>

#include "platform/assets/AssetPrefetch.h"
#include "sourceQRV/play/SongPrefetch.h"
#include "tests/game_play_stages/StageFixture.h"

namespace game::test {
namespace {

using StagePrefetchTest = StageTest;

TEST_F(StagePrefetchTest, EachStageTakesEveryPictureDecodedAheadForIt) {
    for (const std::string stage :
         {"stage", "halloween", "kent_hs", "kent_hs2", "limo", "mall", "mallEvil", "philly", "school", "schoolEvil"}) {
        SCOPED_TRACE(stage);
        Paths::setCurrentLevel(libraryOf(stage));
        const std::vector<std::string> ids = stageImages(stage);
        platform::AssetPrefetch::images(ids);
        EXPECT_EQ(platform::AssetPrefetch::held(), ids.size()) << "each one is in the pack";
        build(stage);
        EXPECT_EQ(platform::AssetPrefetch::held(), 0u) << "each one is taken by the build";
        std::set<std::string> files;
        for (const std::string& id : ids) files.insert(platform::Assets::sourceName(id));
        for (const auto& member : membersOf(*state)) {
            const auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(member);
            const std::string source = sprite ? sourceOf(*sprite) : std::string();
            if (source.empty()) continue;
            EXPECT_TRUE(files.contains(platform::Assets::sourceName(source))) << source << " was not decoded ahead";
        }
        platform::AssetPrefetch::clear();
        state->destroy();
        state = nullptr;
    }
}

}  // namespace
}  // namespace game::test
