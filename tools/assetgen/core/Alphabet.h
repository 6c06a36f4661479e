#pragma once

namespace assetgen {

class Pack;

// The letter-sprite atlas: bold capitals, regular letters, digits and symbols, each a
// three-frame wobble.
void writeAlphabet(Pack& pack);

}  // namespace assetgen
