#pragma once
#include <functional>
#include <string>

namespace platform {

// Messages about the player's own files (a mod's charts, scripts, images and sounds) reach
// the screen through one listener; whoever tells one also writes it to the terminal.
using PlayerNoticeListener = std::function<void(const std::string& message)>;

// Hands the message to the listener, when there is one.
void notifyPlayer(const std::string& message);
// Replaces the listener (null: none) and returns the one before.
PlayerNoticeListener setPlayerNoticeListener(PlayerNoticeListener listener);

}  // namespace platform
