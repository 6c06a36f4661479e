#pragma once
#include <memory>
#include <string>

#include "sourceQRV/beat/MusicBeatSubstate.h"

namespace vx {
class VxObject;
}

namespace game {

class Boyfriend;

// The death sequence over the song screen: the player's character falls where it
// stood, the camera glides onto it and the loop music plays until ACCEPT retries the
// song or BACK leaves for the story or free-play menu.
// Made with std::make_shared<GameOverSubstate>(x, y).
class GameOverSubstate : public MusicBeatSubstate {
public:
    GameOverSubstate(double x, double y);
    std::string className() const override { return "GameOverSubstate"; }

    std::shared_ptr<Boyfriend> bf;
    std::shared_ptr<vx::VxObject> camFollow;
    std::string stageSuffix;
    bool isEnding = false;

    void update(double elapsed) override;
    void beatHit() override {}
    // The retry: ignored once started.
    void endBullshit();

private:
    void leave();
};

}  // namespace game
