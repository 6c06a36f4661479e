#pragma once
#include "tools/assetgen/art/Sheet.h"

namespace assetgen {
class Pack;
}

namespace assetgen::art {

// The girlfriend: seated on a loudspeaker whose cones pulse with the dance.
// `wind` streams her hair all the time (the car).
Painter seatedOnSpeaker(const Look& look, bool wind);
void drawSpeaker(Pen& pen, double scale, double pulse);

// Two-figure opponents, the pixel opponents and the cop.
void generateGroupsAndPixelOpponents(Pack& pack);

}  // namespace assetgen::art
