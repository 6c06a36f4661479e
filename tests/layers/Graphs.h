#pragma once
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace vx::test {

// A name and the names it points at.
using Graph = std::map<std::string, std::set<std::string>>;

// A link list as the build writes it, one library a line: "menus: alphabet beat ...".
inline Graph readLinks(const std::filesystem::path& file) {
    Graph graph;
    std::ifstream in(file);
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

// For each folder directly below `top/folder`: the folders directly below `top/included`
// whose files it includes ("#include "<included>/<name>/..."), itself left out.
inline Graph includeGraph(const std::filesystem::path& top, const std::string& folder, const std::string& included) {
    namespace fs = std::filesystem;
    const std::regex include("^#include \"" + included + "/([A-Za-z0-9_]+)/");
    Graph graph;
    for (const auto& sub : fs::directory_iterator(top / folder)) {
        if (!sub.is_directory()) continue;
        const std::string name = sub.path().filename().string();
        auto& edges = graph[name];
        for (const auto& entry : fs::recursive_directory_iterator(sub.path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path());
            std::string line;
            std::smatch match;
            while (std::getline(in, line))
                if (std::regex_search(line, match, include) && !(folder == included && match[1] == name))
                    edges.insert(match[1]);
        }
    }
    return graph;
}

// A path of edges that comes back to where it started; empty when there is none.
inline std::vector<std::string> findCycle(const Graph& graph) {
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

inline std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const auto& part : parts) text += (text.empty() ? "" : " -> ") + part;
    return text;
}

}  // namespace vx::test
