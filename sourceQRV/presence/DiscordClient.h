#pragma once
#include <optional>
#include <string>

namespace game {

// Rich presence. No presence service runs here, so publishing does nothing.
class DiscordClient {
public:
    static void changePresence(const std::string& details, const std::string& state,
                               const std::optional<std::string>& smallImageKey = std::nullopt,
                               std::optional<bool> hasStartTimestamp = std::nullopt,
                               std::optional<double> endTimestamp = std::nullopt);
};

}  // namespace game
