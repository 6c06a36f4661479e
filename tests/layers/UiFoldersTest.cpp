/*
 * Checks that the folders inside one library do not include each other in a loop, on the real
 * engine/ui tree and then on a small tree written to disk. Both tests pass the result of
 * includeGraph to findCycle, whose empty answer joins to an empty string.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/layers/Graphs.h"

namespace {

namespace fs = std::filesystem;

// The UI is one library of many folders; its folders include each other one way too.
TEST(UiFolders, NoFolderIncludesBackAFolderThatIncludesIt) {
    const auto graph = vx::test::includeGraph(VEXO_SOURCE_DIR, "engine/ui", "engine/ui");
    // Without this check a wrong path that finds no folders would pass, because an empty graph has
    // no loop either.
    EXPECT_GT(graph.size(), 1u);
    EXPECT_EQ(vx::test::joined(vx::test::findCycle(graph)), "");
}

// A small tree in the test's own folder: "kit/<folder>/<file>" with the given includes.
fs::path writeTree(const std::vector<std::pair<std::string, std::string>>& files) {
    const fs::path top = std::getenv("VEXO_SAVE_DIR");
    for (const auto& [file, text] : files) {
        fs::create_directories((top / "kit" / file).parent_path());
        std::ofstream(top / "kit" / file) << text;
    }
    return top;
}

TEST(UiFolders, IncludeGraphFindsALoopBetweenFoldersAndPassesOneWayIncludes) {
    const fs::path loop =
        writeTree({{"layout/Layout.h", "#include \"kit/widgets/Widget.h\"\n"},
                   {"widgets/Widget.h", "#include \"kit/util/Util.h\"\n#include \"kit/widgets/Own.h\"\n"},
                   {"widgets/deep/Event.cpp", "#include \"kit/layout/Layout.h\"\n"},
                   {"util/Util.h", "#include \"other/layout/Layout.h\"\n"}});
    const auto graph = vx::test::includeGraph(loop, "kit", "kit");
    // Event.cpp in widgets/deep counts for widgets, while the include of its own folder and the
    // one under "other" add no edge.
    EXPECT_EQ(graph.at("widgets"), (std::set<std::string>{"layout", "util"}));
    EXPECT_TRUE(graph.at("util").empty());
    EXPECT_EQ(vx::test::joined(vx::test::findCycle(graph)), "layout -> widgets -> layout");

    // Event.cpp held the only edge from widgets back to layout, so layout -> widgets -> util
    // remains.
    fs::remove(loop / "kit/widgets/deep/Event.cpp");
    EXPECT_EQ(vx::test::joined(vx::test::findCycle(vx::test::includeGraph(loop, "kit", "kit"))), "");
}

}  // namespace
