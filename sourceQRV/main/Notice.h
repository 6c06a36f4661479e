#pragma once
#include <deque>
#include <memory>
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"

namespace game {

// What the player must learn without a terminal: white text on a dark band across the
// bottom of the game. It holds the latest few messages, one a paragraph, and hides kShownMs
// after the last one came; a message already on the band is not repeated. The first failed
// save of the session is one such message (later failures are in the log only); so is each
// problem with the player's own files. While a song screen is on, the band stays hidden so it
// never covers the play: its messages, and those that come meanwhile, show once the song is left.
class Notice : public platform::Sprite {
public:
    static constexpr double kShownMs = 6000;
    static constexpr std::size_t kMaxMessages = 3;
    // Longer messages are cut there, so a band never outgrows the game.
    static constexpr std::size_t kMaxMessageChars = 300;

    // Hidden until the first message; `width` and `bottom` place the band.
    Notice(double width, double bottom);
    std::string className() const override { return "Notice"; }

    // Shows the failure for `reason` (what the store said), the first time only.
    void saveFailed(const std::string& reason);
    // Shows a message about the player's files.
    void tell(const std::string& message);
    // While held, the band is hidden and keeps its messages; let go, it shows them afresh.
    void holdBack(bool held);
    bool heldBack() const { return held_; }
    // The messages on the band, one a line.
    const std::string& text() const { return text_; }

private:
    void show();
    void hideWhenDue(double nowMs);

    double width_;
    double bottom_;
    std::shared_ptr<platform::TextField> field_;
    std::deque<std::string> messages_;
    std::string text_;
    bool saveTold_ = false;
    bool held_ = false;
    double shownAtMs_ = -1;
    platform::ListenerToken enterFrame_;
};

}  // namespace game
