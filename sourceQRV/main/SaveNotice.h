#pragma once
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace game {

// The line that tells the player a save did not reach the disk: a white text on a dark
// band across the bottom of the game, shown at the first failed save of the session for
// kShownMs, then hidden for good. Later failures add nothing (they are in the log).
class SaveNotice : public platform::Sprite {
public:
    static constexpr double kShownMs = 6000;

    // Hidden until the first failure; `width` and `bottom` place the band.
    SaveNotice(double width, double bottom);
    std::string className() const override { return "SaveNotice"; }

    // Shows the notice for `reason` (what the store said), the first time only.
    void saveFailed(const std::string& reason);
    bool shown() const { return shownAtMs_ >= 0; }
    const std::string& text() const { return text_; }

private:
    void hideWhenDue(double nowMs);

    double width_;
    double bottom_;
    std::shared_ptr<platform::TextField> field_;
    std::string text_;
    double shownAtMs_ = -1;
    platform::ListenerToken enterFrame_;
};

}  // namespace game
