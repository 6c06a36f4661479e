#pragma once
#include <string>

#include "sourceQRV/menus/NamedScreen.h"

namespace game {

// The chart editor (a plain titled screen for now; ESCAPE returns to the main menu).
class ChartingState : public NamedScreen {
public:
    ChartingState();
    std::string className() const override { return "ChartingState"; }
};

}  // namespace game
