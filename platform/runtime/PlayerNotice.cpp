#include "platform/runtime/PlayerNotice.h"

#include <utility>

namespace platform {

namespace {

PlayerNoticeListener& listener() {
    static PlayerNoticeListener current;
    return current;
}

}  // namespace

void notifyPlayer(const std::string& message) {
    // A copy: the listener may replace itself while it runs.
    if (PlayerNoticeListener call = listener()) call(message);
}

PlayerNoticeListener setPlayerNoticeListener(PlayerNoticeListener next) {
    return std::exchange(listener(), std::move(next));
}

}  // namespace platform
