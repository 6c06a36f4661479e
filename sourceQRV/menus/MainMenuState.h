#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/VxObject.h"
#include "engine/core/VxTypedGroup.h"
#include "engine/sprite/VxSprite.h"
#include "sourceQRV/beat/MusicBeatState.h"
#include "sourceQRV/data/MenuStatics.h"

namespace game {

// The hub after the title: story mode, free play, donate and options over a parallax
// background, with the versions in the corner.
class MainMenuState : public MusicBeatState {
public:
    explicit MainMenuState(vx::TransitionData::Ptr transIn = nullptr, vx::TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "MainMenuState"; }

    int32_t curSelected = 0;
    std::shared_ptr<vx::VxTypedGroup<vx::VxSprite>> menuItems;
    std::vector<std::string> optionShit{"story mode", "freeplay", "donate", "options"};
    std::shared_ptr<vx::VxSprite> magenta;
    std::shared_ptr<vx::VxObject> camFollow;
    bool selectedSomethin = false;

    static inline bool firstStart = true;
    static inline const std::string& nightly = MenuStatics::nightly;
    static inline const std::string& vexoEngineVer = MenuStatics::vexoEngineVer;
    static inline const std::string gameVer = "0.2.7.1";
    static inline bool finishedFunnyMove = false;
    // The page the "donate" item opens when no "donateUrl" setting is stored.
    static inline const std::string defaultDonateUrl = "https://vexo.example.org/donate";
    static void reset() {
        firstStart = true;
        finishedFunnyMove = false;
    }

    void create() override;
    void update(double elapsed) override;
    void changeItem(int32_t huh = 0);
    void goToState();

private:
    void accept();
};

}  // namespace game
