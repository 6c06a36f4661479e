/*
 * Links screens to a WebmPlayer: commands go down to the player, and its events come back as
 * report flags through the listeners that makePlayer() registers. Opening another file keeps
 * player and listeners and swaps just the reader.
 */
#include "video/handler/WebmHandler.h"

#include "video/webm/VideoLog.h"
#include "video/webm/WebmEvent.h"

namespace video {

void WebmHandler::makePlayer() {
    io = std::make_shared<WebmIoFile>(vidPath);
    // Opened as a local first: if that throws, webm_ and the listeners stay as they were, though
    // io may already hold the new reader.
    auto player = std::make_shared<WebmPlayer>();
    player->fuck(io, false);
    webm_ = std::move(player);
    // Drops the tokens of an earlier player before listening to the new one, so reports come from
    // the current player alone.
    reports_.clear();
    reports_.push_back(webm_->listen(WebmEvent::PLAY, [this](platform::Event&) { onPlay(); }));
    reports_.push_back(webm_->listen(WebmEvent::COMPLETE, [this](platform::Event&) { onEnd(); }));
    reports_.push_back(webm_->listen(WebmEvent::STOP, [this](platform::Event&) { onStop(); }));
    reports_.push_back(webm_->listen(WebmEvent::RESTART, [this](platform::Event&) { onRestart(); }));
    webm_->setVisible(false);
    initialized_ = true;
}

void WebmHandler::updatePlayer() {
    // Without a player yet there is nothing to re-open: it is made on the path.
    if (!webm_) return makePlayer();
    io = std::make_shared<WebmIoFile>(vidPath);
    webm_->fuck(io, false);
}

void WebmHandler::play() {
    if (initialized_) webm_->play();
}

void WebmHandler::stop() {
    if (initialized_) webm_->stop();
}

void WebmHandler::restart() {
    if (initialized_) webm_->restart();
}

void WebmHandler::pause() {
    if (webm_) webm_->changePlaying(false);
    paused = true;
}

void WebmHandler::resume() {
    if (webm_) webm_->changePlaying(true);
    paused = false;
}

void WebmHandler::togglePause() {
    // The old flag is the wanted playing state: when paused is true the player is told to play,
    // and then the flag flips to false.
    if (webm_) webm_->changePlaying(paused);
    paused = !paused;
}

void WebmHandler::clearPause() {
    paused = false;
    if (webm_) webm_->removePause();
}

void WebmHandler::onPlay() { played = true; }

void WebmHandler::onStop() { stopped = true; }

void WebmHandler::onRestart() { restarted = true; }

void WebmHandler::onEnd() {
    videoLog("IT ENDED!");
    ended = true;
}

}  // namespace video
