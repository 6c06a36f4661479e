#pragma once
#include <memory>
#include <string>

#include "sourceQRV/beat/MusicBeatState.h"

namespace game {

// The rare joke pause screen: the song is abandoned; LEFT or RIGHT toggles between the
// replay button (the same song again) and the cancel button (the main menu), ACCEPT
// chooses.
class GitarooPause : public MusicBeatState {
public:
    GitarooPause() = default;
    std::string className() const override { return "GitarooPause"; }

    std::shared_ptr<vx::VxSprite> replayButton;
    std::shared_ptr<vx::VxSprite> cancelButton;
    bool replaySelect = false;

    void create() override;
    void update(double elapsed) override;
    void changeThing();
};

}  // namespace game
