#pragma once
#include <filesystem>
#include <optional>
#include <string_view>

// Checks for paths built from outside input (song names, replay fields, save names,
// asset ids), so that they never leave the folder they are meant for.
namespace platform::files {

// A single file or folder name: not empty, not "." or "..", and free of "/", "\",
// ":" (drive letters) and NUL.
bool isBareName(std::string_view name);

// root / relative, where relative is a "/"-separated path of bare names ("." parts
// are dropped). No value for an empty or absolute path, a ".." part, a backslash,
// a drive letter or NUL.
std::optional<std::filesystem::path> resolveInside(const std::filesystem::path& root, std::string_view relative);

// Whether `path`, with every symbolic link resolved, lies under `root` (whose links
// are resolved too). For checks after the text checks above: a link can still lead
// out of the folder.
bool staysInside(const std::filesystem::path& path, const std::filesystem::path& root);

}  // namespace platform::files
