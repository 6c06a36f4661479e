#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/VxTypedGroup.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/beat/MusicBeatSubstate.h"

namespace vx {
class VxSound;
class VxText;
}  // namespace vx

namespace game {

// The menu over a frozen song: resume, restart or leave; LEFT and RIGHT change the
// song's additive offset by one millisecond and rename its offset marker to match.
// Made with std::make_shared<PauseSubState>(x, y) and opened on the song screen.
class PauseSubState : public MusicBeatSubstate {
public:
    // The player character's screen position, unused.
    PauseSubState(double x, double y);
    std::string className() const override { return "PauseSubState"; }

    std::shared_ptr<vx::VxTypedGroup<Alphabet>> grpMenuShit = std::make_shared<vx::VxTypedGroup<Alphabet>>();
    std::vector<std::string> menuItems = {"Resume", "Restart Song", "Exit to menu"};
    int32_t curSelected = 0;
    std::shared_ptr<vx::VxSound> pauseMusic;
    std::shared_ptr<vx::VxText> perSongOffset;
    bool offsetChanged = false;

    void update(double elapsed) override;
    void changeSelection(int32_t change = 0);
    void destroy() override;

    // The bottom line's text for an offset.
    static std::string offsetLine(double offset);

private:
    void buildItems();
    void drawOverHud();
    void changeOffset(int32_t change);
    void accept();
    void exitToMenu();
};

}  // namespace game
