#pragma once
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

// The player's data folder (beside the save store) holds the game folder's writable paths a
// second time: what the game writes below its own folder (replays, offset markers) goes there
// when the game folder cannot take it, and the player may add mods there. Paths are given
// relative to the game folder, which is the working folder.

// The player's data folder: the save store's root.
std::filesystem::path playerDataFolder();

// `relative` below the player's data folder.
std::filesystem::path inPlayerData(const std::filesystem::path& relative);

// The two places of `relative`, in the order they are read: the player's data folder first (it
// holds what the game folder could not take), then the game folder.
std::array<std::filesystem::path, 2> bothPlaces(const std::filesystem::path& relative);

// Writes `text` to the place of `relative` in the player's data folder, making its folders, and
// traces `whyNotInGame` (why the game folder did not take it) with where it went instead. The
// file written; none, with the reason in *error, when it cannot be written.
std::optional<std::filesystem::path> writeInPlayerData(const std::filesystem::path& relative, std::string_view text,
                                                       const std::string& whyNotInGame, std::string* error = nullptr);

// Writes `text` to the file `relative` of the game folder or, when that fails, to its place in
// the player's data folder (making its folders; traced). The file written; none, with both
// reasons in *error, when neither place takes it.
std::optional<std::filesystem::path> writeKept(const std::filesystem::path& relative, std::string_view text,
                                               std::string* error = nullptr);

}  // namespace game
