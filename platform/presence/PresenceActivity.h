#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace platform {

// What the chat client shows of the player. Absent texts and zero timestamps are left out.
struct PresenceActivity {
    std::string details;
    std::optional<std::string> state;
    std::optional<std::string> smallImageKey;
    std::string largeImageKey;
    std::string largeImageText;
    int64_t startTimestamp = 0;  // seconds since 1970
    int64_t endTimestamp = 0;

    bool operator==(const PresenceActivity&) const = default;
};

// The SET_ACTIVITY command for the process `pid`, as JSON text.
std::string setActivityCommand(int64_t pid, const PresenceActivity& activity, const std::string& nonce);

}  // namespace platform
