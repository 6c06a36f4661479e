/*
 * Defines the music, song and video generators with empty bodies, so calling them adds nothing to
 * the pack.
 */
#include "tools/assetgen/Generators.h"

namespace assetgen {

void generateMusicAndSounds(Pack&) {}
void generateSongs(Pack&) {}
void generateVideos(Pack&) {}

}  // namespace assetgen
