/*
 * Stands in for playback with flags and log lines: play() logs the path, stop() goes through
 * onStop(), and the status handlers translate stream codes into report flags.
 */
#include "video/handler/VideoHandler.h"

#include "platform/bitmap/BitmapData.h"
#include "video/handler/Letterbox.h"
#include "video/webm/VideoLog.h"

namespace video {

// Until this runs video_ is null, so picture() is null and the base class's show, hide, fades and
// fitting do nothing.
void VideoHandler::init1() {
    isReady = false;
    video_ = std::make_shared<platform::Bitmap>(platform::BitmapData::create(320, 240, true, 0));
    video_->setVisible(false);
}

void VideoHandler::play() { videoLog(vidPath); }

void VideoHandler::restart() {
    play();
    restarted = true;
}

void VideoHandler::stop() { onStop(); }

void VideoHandler::onStop() {
    // With ignoreShit set, a stop leaves the flag as it was rather than clearing it.
    if (!ignoreShit) stopped = true;
}

void VideoHandler::client_onMetaData(const platform::Dynamic&) {
    if (!video_) return;
    video_->setWidth(GameDimensions::width);
    video_->setHeight(GameDimensions::height);
}

void VideoHandler::netConnection_onNetStatus(const std::string& code) { videoLog(code); }

void VideoHandler::netStream_onAsyncError() { videoLog("Error loading video"); }

void VideoHandler::onPlay(const std::string& code) {
    if (code == "NetStream.Play.Start") played = true;
}

void VideoHandler::onEnd(const std::string& code) {
    if (code == "NetStream.Play.Complete") ended = true;
}

}  // namespace video
