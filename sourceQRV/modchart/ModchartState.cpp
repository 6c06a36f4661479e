#include "sourceQRV/modchart/ModchartState.h"

namespace game {

ModchartState::Ptr ModchartState::createModchartState() { return std::make_shared<ModchartState>(); }

void ModchartState::die() {}

std::string ModchartState::executeState(const std::string&, const std::vector<platform::Dynamic>&) { return ""; }

platform::Dynamic ModchartState::getVar(const std::string&, const std::string&) const { return {}; }

void ModchartState::setVar(const std::string&, const platform::Dynamic&) {}

}  // namespace game
