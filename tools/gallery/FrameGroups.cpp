/*
 * Sorts frame names into animations by their text alone and picks an even sample from a list.
 */
#include "tools/gallery/FrameGroups.h"

#include <cctype>

namespace gallery {

// A name made only of digits gives an empty prefix.
std::string framePrefix(const std::string& name) {
    size_t end = name.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(name[end - 1]))) --end;
    return name.substr(0, end);
}

std::vector<FrameGroup> groupByPrefix(const std::vector<std::string>& names) {
    std::vector<FrameGroup> groups;
    for (const auto& name : names) {
        std::string prefix = framePrefix(name);
        // A linear search in a vector, rather than a map, keeps the groups in order of first
        // appearance.
        auto it = groups.begin();
        while (it != groups.end() && it->prefix != prefix) ++it;
        if (it == groups.end()) it = groups.insert(groups.end(), FrameGroup{prefix, {}});
        it->names.push_back(name);
    }
    return groups;
}

std::vector<std::string> sampleFrames(const std::vector<std::string>& names, std::size_t count) {
    if (names.size() <= count) return names;
    std::vector<std::string> picked;
    if (count == 0) return picked;
    if (count == 1) return {names.front()};
    // Integer steps from first to last: 10 names and count 4 pick 0, 3, 6 and 9. Count 1 is
    // handled above, as it would divide by zero here.
    for (size_t i = 0; i < count; ++i) picked.push_back(names[i * (names.size() - 1) / (count - 1)]);
    return picked;
}

}  // namespace gallery
