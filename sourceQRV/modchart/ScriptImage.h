#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/bitmap/BitmapData.h"

namespace game {

// Largest side of a script image, in pixels, and largest file read.
constexpr int kScriptImageMaxSide = 4096;
constexpr std::uintmax_t kScriptImageMaxBytes = 32u << 20;

// The PNG `name`.png in `folder` or a folder below it ("/" separates). Throws ScriptError when
// the name holds "\\", ":" or NUL, leaves the folder (also through a link), or names a missing,
// oversized or unreadable image.
std::shared_ptr<platform::BitmapData> loadScriptImage(const std::filesystem::path& folder, const std::string& name);

}  // namespace game
