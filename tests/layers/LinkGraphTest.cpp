#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/layers/Graphs.h"

namespace {

namespace fs = std::filesystem;
using vx::test::Graph;

// A layer's libraries: the folder they live in, and the name of the link list the build
// writes for them (<name>-links.txt). Listed from the bottom up.
struct Layer {
    const char* name;
    const char* folder;
};
void PrintTo(const Layer& layer, std::ostream* out) { *out << layer.name; }
constexpr Layer layers[] = {{"platform", "platform"}, {"engine", "engine"}, {"video", "video"}, {"game", "sourceQRV"}};

Graph readLinks(const Layer& layer) {
    return vx::test::readLinks(fs::path(VEXO_LINKS_DIR) / (std::string(layer.name) + "-links.txt"));
}

class LayerLinks : public testing::TestWithParam<Layer> {};

TEST_P(LayerLinks, EveryLibraryIsListed) {
    const Graph graph = readLinks(GetParam());
    for (const auto& entry : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / GetParam().folder))
        if (fs::exists(entry.path() / "CMakeLists.txt")) {
            EXPECT_TRUE(graph.count(entry.path().filename().string())) << entry.path();
        }
}

TEST_P(LayerLinks, NoLibraryLinksBackToOneThatLinksIt) {
    EXPECT_EQ(vx::test::joined(vx::test::findCycle(readLinks(GetParam()))), "");
}

// A library's sources include headers only of itself and of the libraries of its layer it
// links, so the links cannot hide an edge the code has.
TEST_P(LayerLinks, EveryIncludedHeaderBelongsToALinkedLibrary) {
    const Layer layer = GetParam();
    const Graph includes = vx::test::includeGraph(VEXO_SOURCE_DIR, layer.folder, layer.folder);
    for (const auto& [library, links] : readLinks(layer))
        for (const auto& target : includes.at(library))
            EXPECT_TRUE(links.count(target))
                << layer.folder << "/" << library << " includes " << target << ", not linked";
}

INSTANTIATE_TEST_SUITE_P(Layers, LayerLinks, testing::ValuesIn(layers),
                         [](const testing::TestParamInfo<Layer>& info) { return std::string(info.param.name); });

TEST(LayerLinks, NoLayerIncludesTheHeadersOfALayerAboveIt) {
    for (std::size_t lower = 0; lower < std::size(layers); ++lower)
        for (std::size_t upper = lower + 1; upper < std::size(layers); ++upper)
            for (const auto& [folder, included] :
                 vx::test::includeGraph(VEXO_SOURCE_DIR, layers[lower].folder, layers[upper].folder))
                for (const auto& target : included)
                    ADD_FAILURE() << layers[lower].folder << "/" << folder << " includes " << layers[upper].folder
                                  << "/" << target;
}

TEST(LayerLinks, CycleSearchFindsALoopThroughThreeLibraries) {
    const Graph loop = {{"menus", {"play"}}, {"play", {"modchart"}}, {"modchart", {"menus"}}, {"data", {}}};
    EXPECT_EQ(vx::test::joined(vx::test::findCycle(loop)), "menus -> play -> modchart -> menus");
    EXPECT_EQ(vx::test::joined(vx::test::findCycle({{"play", {"data"}}, {"menus", {"play", "data"}}})), "");
}

}  // namespace
