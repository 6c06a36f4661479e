/*
 * Builds rich-presence activities and passes them to one process-wide client. Each path goes
 * through client(), which makes that client on first use. initialize() registers the handlers,
 * onReady then sends a first activity, and later reports run from changePresence through
 * activityFor to the client. Times are handled as doubles in ms and become whole seconds when the
 * activity is filled in.
 */
#include "sourceQRV/presence/DiscordClient.h"

#include <cmath>

#include "engine/core/Trace.h"
#include "platform/presence/PresenceClient.h"
#include "platform/time/Clock.h"
#include "sourceQRV/data/GameSave.h"

namespace game {
namespace {

platform::PresenceClient& client() {
    // The handlers trace from the presence thread until the client is destroyed at exit:
    // the trace function is made first so that it is destroyed after the client.
    (void)vx::traceFunction();
    static platform::PresenceClient instance;
    return instance;
}

// Whole seconds of a time in ms, truncated toward zero; 0 when it has no whole-second value.
int64_t wholeSeconds(double ms) {
    const double seconds = std::trunc(ms / 1000);
    // The finite test stops NaN and infinities, and the bound keeps the cast within int64_t, which
    // ends near 9.22e18; a cast beyond it is undefined. 1999.9 ms gives 1 and -1500 ms gives -1.
    return std::isfinite(seconds) && std::fabs(seconds) < 9e18 ? static_cast<int64_t>(seconds) : 0;
}

platform::PresenceActivity baseActivity(const std::string& details) {
    platform::PresenceActivity activity;
    activity.details = details;
    activity.largeImageKey = "icon";
    activity.largeImageText = "zindleroo";
    return activity;
}

}  // namespace

void DiscordClient::initialize() {
    platform::PresenceOptions options;
    options.clientId = GameSave::get(kClientIdSetting).str();
    // The id is tested first, so without one the client is not even constructed here.
    if (options.clientId.empty() || client().running()) return;
    vx::trace("Discord Client starting...");
    platform::PresenceHandlers handlers;
    handlers.onReady = onReady;
    handlers.onError = onError;
    handlers.onDisconnected = onDisconnected;
    if (!client().initialize(std::move(options), std::move(handlers))) return;
    vx::trace("Discord Client started.");
    vx::trace("Discord Client initialized");
}

platform::PresenceActivity DiscordClient::activityFor(const std::string& details, const std::string& state,
                                                      const std::optional<std::string>& smallImageKey,
                                                      std::optional<bool> hasStartTimestamp,
                                                      std::optional<double> endTimestamp) {
    platform::PresenceActivity activity = baseActivity(details);
    if (!state.empty()) activity.state = state;
    if (smallImageKey && !smallImageKey->empty()) activity.smallImageKey = smallImageKey;
    const double start = hasStartTimestamp.value_or(false) ? platform::clock().epochMs() : 0.0;
    double end = endTimestamp.value_or(0);
    // The duration becomes a point in time by adding the start. With the clock at 1000000 ms and a
    // duration of 90000 ms, the activity gets start 1000 and end 1090. A zero or negative end is
    // not moved.
    if (end > 0) end += start;
    activity.startTimestamp = wholeSeconds(start);
    activity.endTimestamp = wholeSeconds(end);
    return activity;
}

void DiscordClient::changePresence(const std::string& details, const std::string& state,
                                   const std::optional<std::string>& smallImageKey,
                                   std::optional<bool> hasStartTimestamp, std::optional<double> endTimestamp) {
    client().updatePresence(activityFor(details, state, smallImageKey, hasStartTimestamp, endTimestamp));
}

void DiscordClient::shutdown() { client().shutdown(); }

void DiscordClient::onReady() { client().updatePresence(baseActivity("In the Menus")); }

void DiscordClient::onError(int code, const std::string& message) {
    vx::trace("Error! " + std::to_string(code) + " : " + message);
}

void DiscordClient::onDisconnected(int code, const std::string& message) {
    vx::trace("Disconnected! " + std::to_string(code) + " : " + message);
}

}  // namespace game
