#include <chrono>
#include <cstdio>
#include "tools/assetgen/Generators.h"
#include "tools/assetgen/art/StageKit.h"

namespace assetgen {

void generateStages(Pack& pack) {
    auto T=[&](const char*n, void(*f)(Pack&)){auto a=std::chrono::steady_clock::now(); f(pack); std::fprintf(stderr,"TIME %s %.2f\n",n,std::chrono::duration<double>(std::chrono::steady_clock::now()-a).count());};
    T("default",art::stageDefault);
    T("halloween",art::stageHalloween);
    T("philly",art::stagePhilly);
    T("limo",art::stageLimo);
    T("mall",art::stageMall);
    T("school",art::stageSchool);
    T("kent",art::stageKent);
}

void generateDialogue(Pack&) {}

}  // namespace assetgen
