#pragma once

namespace assetgen {

class Pack;

// The pixel-art notes, receptors, ratings and countdown of the school stages.
void writePixelHud(Pack& pack);

}  // namespace assetgen
