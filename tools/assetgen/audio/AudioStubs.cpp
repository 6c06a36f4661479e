/*
 * Defines the video generator with an empty body, so it adds nothing to the pack.
 */
#include "tools/assetgen/Generators.h"

namespace assetgen {

void generateVideos(Pack&) {}

}  // namespace assetgen
