#pragma once
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "video/handler/WebmHandler.h"

namespace video {

// The video that start-up opens to prove that videos can be played.
inline constexpr const char* kProbeVideo = "assets/videos/DO NOT DELETE OR GAME WILL CRASH/dontDelete.webm";

// Builds the one WebM handler on the probe video, adds its player (named "WEBM SHIT")
// to `root` above everything there, and installs it in GlobalVideo. A missing or
// unplayable probe throws VideoError: start-up cannot go on without it.
std::shared_ptr<WebmHandler> setUpVideoHandler(platform::DisplayObjectContainer& root,
                                               const std::string& probe = kProbeVideo);

}  // namespace video
