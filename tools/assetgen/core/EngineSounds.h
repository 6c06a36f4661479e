#pragma once
#include <cstdint>
#include <vector>

namespace assetgen {

// The engine's built-in sounds as Ogg Vorbis files.
std::vector<std::uint8_t> volumeBeep();       // the volume tray's beep
std::vector<std::uint8_t> splashChime();      // the splash screen's sound
std::vector<std::uint8_t> typewriterClick();  // one channel, 44,100 Hz, exactly 2,251 sample frames

}  // namespace assetgen
