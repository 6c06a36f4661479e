#pragma once
#include <filesystem>
#include <optional>

namespace game {

// What the desktop's save dialog answered.
struct NativeSaveAnswer {
    bool ran = false;                           // false: no dialog program could be started
    std::optional<std::filesystem::path> file;  // none: the user cancelled
};

// Asks for a file to save to with zenity, run directly (no shell), starting at
// `suggested`. Blocks until the user answers: call it off the main thread.
NativeSaveAnswer askNativeSavePath(const std::filesystem::path& suggested);

}  // namespace game
