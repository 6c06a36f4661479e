#include "tools/assetgen/Generators.h"

namespace assetgen {

void generateEngineBuiltins(Pack&) {}
void generateMenus(Pack&) {}

}  // namespace assetgen
