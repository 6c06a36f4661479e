/*
 * Builds the stage art by calling one drawing function per stage, all adding to the same pack.
 */
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/art/StageKit.h"

namespace assetgen {

void generateStages(Pack& pack) {
    art::stageDefault(pack);
    art::stageHalloween(pack);
    art::stagePhilly(pack);
    art::stageLimo(pack);
    art::stageMall(pack);
    art::stageSchool(pack);
    art::stageKent(pack);
}

}  // namespace assetgen
