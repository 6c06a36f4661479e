#pragma once
#include <string>
#include <utility>

namespace vx {

// One axis of an anchor: the destination side to attach to, the placed object's side that
// lines up with it, and an extra offset.
class AnchorPoint {
public:
    AnchorPoint() = default;
    AnchorPoint(double offset, std::string side, std::string flush)
        : offset(offset), side(std::move(side)), flush(std::move(flush)) {}

    double offset = 0;
    std::string side = "center";
    std::string flush = "center";
};

}  // namespace vx
