#include "sourceQRV/presence/DiscordClient.h"

namespace game {

void DiscordClient::changePresence(const std::string&, const std::string&, const std::optional<std::string>&,
                                   std::optional<bool>, std::optional<double>) {}

}  // namespace game
