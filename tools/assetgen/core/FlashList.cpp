// The frames the other generators marked as flashes, for the checks that no animation
// rests on one.
#include <algorithm>
#include <string>
#include <vector>

#include "tools/assetgen/Generators.h"
#include "tools/assetgen/common/Pack.h"

namespace assetgen {

void generateFlashList(Pack& pack) {
    std::vector<std::string> names = pack.flashFrames();
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string text;
    for (const auto& name : names) text += name + "\n";
    pack.text("flash-frames.txt", text);
}

}  // namespace assetgen
