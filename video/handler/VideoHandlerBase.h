#pragma once
#include <string>

namespace platform {
class DisplayObject;
}

namespace video {

// What a screen drives of a video handler; the WebM handler and the stream handler
// both take it. The report flags are set by the handler and cleared by the screen.
class VideoHandlerBase {
public:
    virtual ~VideoHandlerBase() = default;

    // An empty path keeps the previous one.
    void source(const std::string& path) {
        if (!path.empty()) vidPath = path;
    }
    virtual void updatePlayer() {}
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void restart() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void togglePause() = 0;
    virtual void clearPause() = 0;
    // Each acts on the handler's picture; without one yet they do nothing.
    void show();
    void hide();
    void alpha();
    void unalpha();
    // Fits the picture to the stage (the letterbox of GlobalVideo).
    void update(double elapsed);

    std::string vidPath;
    bool stopped = false;
    bool restarted = false;
    bool played = false;
    bool ended = false;
    bool paused = false;

protected:
    // The display object the picture is drawn in; null before there is one.
    virtual platform::DisplayObject* picture() const = 0;
};

}  // namespace video
