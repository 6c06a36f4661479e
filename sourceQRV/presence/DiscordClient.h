#pragma once
#include <optional>
#include <string>

#include "platform/presence/PresenceActivity.h"

namespace game {

// Rich presence in the local chat client. initialize() starts the presence client's
// thread once (later calls do nothing); screens report with changePresence; the exit
// handler calls shutdown(), which joins the thread. The application id is the setting
// "presenceClientId" of the game's settings store; without one presence stays off.
class DiscordClient {
public:
    static constexpr const char* kClientIdSetting = "presenceClientId";

    static void initialize();
    // An empty state or image key is left out; the end time is a duration in ms from now.
    static void changePresence(const std::string& details, const std::string& state,
                               const std::optional<std::string>& smallImageKey = std::nullopt,
                               std::optional<bool> hasStartTimestamp = std::nullopt,
                               std::optional<double> endTimestamp = std::nullopt);
    static void shutdown();

    static void onReady();
    static void onError(int code, const std::string& message);
    static void onDisconnected(int code, const std::string& message);

    // The activity changePresence sends for these arguments at the platform clock's time.
    static platform::PresenceActivity activityFor(const std::string& details, const std::string& state,
                                                  const std::optional<std::string>& smallImageKey,
                                                  std::optional<bool> hasStartTimestamp,
                                                  std::optional<double> endTimestamp);
};

}  // namespace game
