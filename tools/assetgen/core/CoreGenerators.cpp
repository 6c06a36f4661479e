/*
 * Defines generateMenus() with an empty body, so calling it writes nothing.
 */
#include "tools/assetgen/Generators.h"

namespace assetgen {

void generateMenus(Pack&) {}

}  // namespace assetgen
