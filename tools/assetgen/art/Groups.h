#pragma once

namespace assetgen {
class Pack;
}

namespace assetgen::art {

// Two-figure opponents, the pixel opponents and the cop.
void generateGroupsAndPixelOpponents(Pack& pack);

}  // namespace assetgen::art
