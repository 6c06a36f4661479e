#pragma once
#include <string>

#include "engine/game/VxState.h"
#include "platform/runtime/Dynamic.h"

namespace game {

// The screen after the last song of a story week. After week 7 it fades in a closing
// picture and waits for ENTER (the trailer, then the main menu); after any other week
// it goes on to the story menu at once.
class EndingState : public vx::VxState {
public:
    explicit EndingState(bool goodEnding = true) : _goodEnding(goodEnding) {}
    std::string className() const override { return "EndingState"; }

    bool _goodEnding;

    void create() override;
    void update(double elapsed) override;
    // Leaves for the story menu; the argument is ignored (callbacks may pass one).
    void endIt(const platform::Dynamic& ignored = {});
};

}  // namespace game
