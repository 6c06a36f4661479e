#pragma once
#include <string>
#include <vector>

#include "engine/text/VxTextFormat.h"

namespace vx {

// Text with the markers taken out and one range per marked block, in the order
// the blocks were found (rule by rule). An unclosed block ends at -1.
struct VxTextMarkup {
    std::string text;
    std::vector<VxTextFormatRange> ranges;
};

// Positions count code points. Rules without a marker are ignored; rules without a
// format still have their markers removed.
VxTextMarkup parseMarkup(const std::string& input, const std::vector<VxTextFormatMarkerPair>& rules);

}  // namespace vx
