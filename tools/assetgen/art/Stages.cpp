#include "tools/assetgen/Generators.h"

namespace assetgen {

void generateStages(Pack&) {}
void generateDialogue(Pack&) {}

}  // namespace assetgen
