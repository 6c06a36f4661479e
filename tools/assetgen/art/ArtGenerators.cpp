/*
 * Defines three of the pack's generators with empty bodies, so calling them adds nothing.
 */
#include "tools/assetgen/Generators.h"

namespace assetgen {

void generateCharacters(Pack&) {}
void generateStages(Pack&) {}
void generateDialogue(Pack&) {}

}  // namespace assetgen
