/*
 * Gathers named frames in the order added and hands them to writeSparrow() together.
 */
#include "tools/assetgen/common/SparrowAtlas.h"

#include <cstdio>

namespace assetgen {

std::string SparrowAtlas::frameName(const std::string& prefix, int index) {
    char digits[16];
    // Pads to four digits: 3 gives "0003", while 12345 keeps all five.
    std::snprintf(digits, sizeof digits, "%04d", index);
    return prefix + digits;
}

void SparrowAtlas::add(std::string name, std::shared_ptr<platform::BitmapData> frame) {
    frames_.emplace_back(std::move(name), std::move(frame));
}

void SparrowAtlas::write(Pack& pack, const std::string& rel) const { writeSparrow(pack, rel, frames_); }

}  // namespace assetgen
