#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace gallery {

// The frames of one animation: the names sharing a prefix once trailing digits are cut.
struct FrameGroup {
    std::string prefix;
    std::vector<std::string> names;
};

// "BF NOTE UP0003" -> "BF NOTE UP".
std::string framePrefix(const std::string& name);
// Groups in the order their first frame appears; frames keep their order.
std::vector<FrameGroup> groupByPrefix(const std::vector<std::string>& names);
// At most `count` names spread evenly, first and last included.
std::vector<std::string> sampleFrames(const std::vector<std::string>& names, std::size_t count);

}  // namespace gallery
