#pragma once
#include <memory>
#include <string>

#include "platform/display/Bitmap.h"
#include "platform/runtime/Dynamic.h"
#include "video/handler/VideoHandlerBase.h"

namespace video {

// The stream-based handler. This platform has no network video stream, so it only
// keeps its flags and shows, hides, fades and places its (empty) video object.
class VideoHandler : public VideoHandlerBase {
public:
    // Makes the hidden video object (not added to the display list).
    void init1();
    void init2() {}
    void play() override;
    void restart() override;
    void stop() override;
    void pause() override { paused = true; }
    void resume() override { paused = false; }
    void togglePause() override { paused = !paused; }
    void clearPause() override { paused = false; }

    // Stream status handlers; nothing registers them on this platform (there is no
    // stream to attach, so metadata only sizes the video object to the game area).
    void client_onMetaData(const platform::Dynamic& metaData);
    void netConnection_onNetStatus(const std::string& code);
    void netStream_onAsyncError();
    void onPlay(const std::string& code);
    void onEnd(const std::string& code);
    void onStop();
    void onRestart() { restarted = true; }

    const std::shared_ptr<platform::Bitmap>& video() const { return video_; }

    bool isReady = false;
    bool addOverlay = false;
    bool ignoreShit = false;

protected:
    platform::DisplayObject* picture() const override { return video_.get(); }

private:
    std::shared_ptr<platform::Bitmap> video_;
};

}  // namespace video
