#pragma once
#include <compare>
#include <string>

namespace vx {

// The kinds under which frame collections register with their graphic. USER kinds are
// told apart by their data string.
struct VxFrameCollectionType {
    enum Kind { IMAGE, TILES, ATLAS, FONT, USER, FILTER };

    VxFrameCollectionType(Kind kind) : kind(kind) {}
    static VxFrameCollectionType user(std::string data) {
        VxFrameCollectionType t(USER);
        t.data = std::move(data);
        return t;
    }

    auto operator<=>(const VxFrameCollectionType&) const = default;
    bool operator==(const VxFrameCollectionType&) const = default;

    Kind kind;
    std::string data;
};

}  // namespace vx
