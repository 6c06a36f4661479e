#pragma once
#include <memory>
#include <vector>

#include "video/handler/VideoHandlerBase.h"
#include "video/webm/WebmIo.h"
#include "video/webm/WebmPlayer.h"

namespace video {

// The one long-lived WebM handler: owns the player, opens files for it and turns its
// events into the report flags.
class WebmHandler : public VideoHandlerBase {
public:
    WebmHandler() = default;

    // Creates the player on vidPath. Throws VideoError when the file cannot be played.
    void makePlayer();
    // Re-opens the same player on vidPath (its listeners stay), or makes it when there is
    // none yet. Throws VideoError.
    void updatePlayer() override;
    void play() override;
    void stop() override;
    void restart() override;
    void pause() override;
    void resume() override;
    void togglePause() override;
    void clearPause() override;

    // The player's reports: "play", "stop", "restart" and "complete".
    void onPlay();
    void onStop();
    void onRestart();
    void onEnd();

    // The file reader of the current video.
    std::shared_ptr<WebmIoFile> io;

    const std::shared_ptr<WebmPlayer>& webm() const { return webm_; }
    bool initialized() const { return initialized_; }

protected:
    platform::DisplayObject* picture() const override { return webm_.get(); }

private:
    std::shared_ptr<WebmPlayer> webm_;
    bool initialized_ = false;
    // The player's reports reach this handler only while it lives: the player is on the
    // display list and may outlive it.
    std::vector<platform::ListenerToken> reports_;
};

}  // namespace video
