#pragma once
#include <string>

#include "sourceQRV/menus/NamedScreen.h"

namespace game {

// The main menu (a plain titled screen for now).
class MainMenuState : public NamedScreen {
public:
    MainMenuState();
    std::string className() const override { return "MainMenuState"; }

    // The engine version shown in the song screen's watermark.
    static inline const std::string vexoEngineVer = "1.4.2";
};

}  // namespace game
