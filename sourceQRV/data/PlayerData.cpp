/*
 * Gives a path relative to the game folder a second place below the storage root, and writes text
 * to the first of the two that takes it. writeKept tries the game folder, then passes the reason
 * for the failure to writeInPlayerData, which traces it only once the second write has worked.
 */
#include "sourceQRV/data/PlayerData.h"

#include "engine/core/Trace.h"
#include "platform/files/Files.h"
#include "platform/store/StorageRoot.h"

namespace game {

std::filesystem::path playerDataFolder() { return platform::storageRoot(); }

// std::filesystem drops the left side of "/" when the right side is absolute, so `relative` must
// really be relative to stay below the folder.
std::filesystem::path inPlayerData(const std::filesystem::path& relative) { return playerDataFolder() / relative; }

std::array<std::filesystem::path, 2> bothPlaces(const std::filesystem::path& relative) {
    return {inPlayerData(relative), relative};
}

std::optional<std::filesystem::path> writeInPlayerData(const std::filesystem::path& relative, std::string_view text,
                                                       const std::string& whyNotInGame, std::string* error) {
    const auto kept = inPlayerData(relative);
    if (platform::files::makeFolders(kept.parent_path(), error) && platform::files::writeText(kept, text, error)) {
        vx::trace(whyNotInGame + "; kept in " + kept.string() + " instead");
        return kept;
    }
    return std::nullopt;
}

std::optional<std::filesystem::path> writeKept(const std::filesystem::path& relative, std::string_view text,
                                               std::string* error) {
    std::string inGame;
    if (platform::files::writeText(relative, text, &inGame)) return relative;
    std::string inPlayer;
    if (auto kept = writeInPlayerData(relative, text, inGame, &inPlayer)) return kept;
    // The caller's *error is touched only here, after both places have failed.
    if (error) *error = inGame + "; " + inPlayer;
    return std::nullopt;
}

}  // namespace game
