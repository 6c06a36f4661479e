/*
 * Builds the JSON command that sets the player's activity. Optional parts are gathered in records
 * of their own and attached only when they hold something, so the message carries no empty
 * "assets" or "timestamps".
 */
#include "platform/presence/PresenceActivity.h"

#include "platform/runtime/Json.h"

namespace platform {
namespace {

// An empty text is left out just like an absent one. Plain strings convert to the optional, so
// this serves both kinds of field.
void setText(Dynamic& record, const std::string& key, const std::optional<std::string>& text) {
    if (text && !text->empty()) record.set(key, *text);
}

}  // namespace

std::string setActivityCommand(int64_t pid, const PresenceActivity& activity, const std::string& nonce) {
    Dynamic act = Dynamic::record();
    setText(act, "details", activity.details);
    setText(act, "state", activity.state);
    if (activity.startTimestamp != 0 || activity.endTimestamp != 0) {
        Dynamic timestamps = Dynamic::record();
        // Each end stands alone: a start of 100 with an end of 0 gives only "start".
        if (activity.startTimestamp != 0) timestamps.set("start", double(activity.startTimestamp));
        if (activity.endTimestamp != 0) timestamps.set("end", double(activity.endTimestamp));
        act.set("timestamps", timestamps);
    }
    Dynamic assets = Dynamic::record();
    setText(assets, "large_image", activity.largeImageKey);
    setText(assets, "large_text", activity.largeImageText);
    setText(assets, "small_image", activity.smallImageKey);
    if (assets.size() > 0) act.set("assets", assets);

    Dynamic args = Dynamic::record();
    args.set("pid", double(pid));
    args.set("activity", act);
    Dynamic command = Dynamic::record();
    command.set("cmd", "SET_ACTIVITY");
    command.set("args", args);
    command.set("nonce", nonce);
    return writeJson(command);
}

}  // namespace platform
