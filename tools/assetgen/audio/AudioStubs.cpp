#include "tools/assetgen/Generators.h"

namespace assetgen {

void generateMusicAndSounds(Pack&) {}
void generateVideos(Pack&) {}

}  // namespace assetgen
