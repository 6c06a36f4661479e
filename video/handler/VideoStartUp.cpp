/*
 * Wires up the WebM handler at start-up.
 */
#include "video/handler/VideoStartUp.h"

#include "video/handler/GlobalVideo.h"

namespace video {

std::shared_ptr<WebmHandler> setUpVideoHandler(platform::DisplayObjectContainer& root, const std::string& probe) {
    auto handler = std::make_shared<WebmHandler>();
    handler->source(probe);
    // Needs the path from source(). If it throws, neither the root nor GlobalVideo has been
    // touched.
    handler->makePlayer();
    handler->webm()->setName("WEBM SHIT");
    root.addChild(handler->webm());
    GlobalVideo::setWebm(handler);
    return handler;
}

}  // namespace video
