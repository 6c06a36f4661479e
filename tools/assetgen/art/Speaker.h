#pragma once
#include "tools/assetgen/art/Sheet.h"

namespace assetgen::art {

// The girlfriend: seated on a loudspeaker whose cones pulse with the dance.
// `wind` streams her hair all the time (the car).
Painter seatedOnSpeaker(const Look& look, bool wind);

}  // namespace assetgen::art
