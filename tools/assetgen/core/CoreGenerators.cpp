#include "tools/assetgen/Generators.h"

namespace assetgen {

void generateEngineBuiltins(Pack&) {}
void generateFonts(Pack&) {}
void generateTextLists(Pack&) {}
void generateMenus(Pack&) {}
void generateManifests(Pack&) {}

}  // namespace assetgen
