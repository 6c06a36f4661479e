#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Graph = std::map<std::string, std::set<std::string>>;

// The game libraries' links as the build wrote them: "menus: alphabet beat ...".
Graph readLinks() {
    Graph graph;
    std::ifstream in(VEXO_GAME_LINKS);
    std::string line;
    while (std::getline(in, line)) {
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        auto& links = graph[line.substr(0, colon)];
        std::istringstream rest(line.substr(colon + 1));
        for (std::string link; rest >> link;) links.insert(link);
    }
    return graph;
}

// A path of links that comes back to where it started; empty when there is none.
std::vector<std::string> findCycle(const Graph& graph) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<std::string> path;
    std::vector<std::string> cycle;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        state[node] = 1;
        path.push_back(node);
        if (auto it = graph.find(node); it != graph.end()) {
            for (const auto& next : it->second) {
                if (state[next] == 1) {
                    auto from = std::find(path.begin(), path.end(), next);
                    cycle.assign(from, path.end());
                    cycle.push_back(next);
                    return true;
                }
                if (state[next] == 0 && visit(next)) return true;
            }
        }
        path.pop_back();
        state[node] = 2;
        return false;
    };
    for (const auto& [node, links] : graph)
        if (state[node] == 0 && visit(node)) break;
    return cycle;
}

std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : " -> ") + part;
    return text;
}

TEST(GameLinkGraph, EveryGameLibraryIsListed) {
    const Graph graph = readLinks();
    for (const auto& entry : fs::directory_iterator(fs::path(VEXO_SOURCE_DIR) / "sourceQRV"))
        if (fs::exists(entry.path() / "CMakeLists.txt")) {
            EXPECT_TRUE(graph.count(entry.path().filename().string())) << entry.path();
        }
}

TEST(GameLinkGraph, NoGameLibraryLinksBackToOneThatLinksIt) {
    EXPECT_EQ(joined(findCycle(readLinks())), "");
}

TEST(GameLinkGraph, CycleSearchFindsALoopThroughThreeLibraries) {
    const Graph loop = {{"menus", {"play"}}, {"play", {"modchart"}}, {"modchart", {"menus"}}, {"data", {}}};
    EXPECT_EQ(joined(findCycle(loop)), "menus -> play -> modchart -> menus");
    EXPECT_EQ(joined(findCycle({{"play", {"data"}}, {"menus", {"play", "data"}}})), "");
}

// A library's sources include headers only of itself and of the libraries it links, so
// the links cannot hide an edge the code has.
TEST(GameLinkGraph, EveryIncludedGameHeaderBelongsToALinkedLibrary) {
    const Graph graph = readLinks();
    const std::regex include(R"re(^#include "sourceQRV/([a-z]+)/)re");
    const fs::path root = fs::path(VEXO_SOURCE_DIR) / "sourceQRV";
    for (const auto& [module, links] : graph) {
        for (const auto& entry : fs::recursive_directory_iterator(root / module)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line)) {
                if (!std::regex_search(line, match, include)) continue;
                const std::string target = match[1];
                if (target != module) {
                    EXPECT_TRUE(links.count(target)) << entry.path() << " includes " << target << ", not linked";
                }
            }
        }
    }
}

}  // namespace
