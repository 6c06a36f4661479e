#pragma once
#include <memory>
#include <optional>

namespace platform {
class DisplayObject;
class Stage;
}

namespace video {

class VideoHandlerBase;
class WebmHandler;
class VideoHandler;

// Statics through which screens reach the one video handler, and the letterbox of
// the picture in the stage.
class GlobalVideo {
public:
    static void setWebm(std::shared_ptr<WebmHandler> handler);
    static std::shared_ptr<WebmHandler> getWebm();
    static void setVid(std::shared_ptr<VideoHandler> handler);
    static std::shared_ptr<VideoHandler> getVid();
    // The WebM handler once set, else the stream handler (either may be null).
    static std::shared_ptr<VideoHandlerBase> get();
    static bool isWebm();

    // The stage whose size the letterbox fits; without one the stage the WebM player is
    // on, else the game's 1280x720.
    static void setStage(std::weak_ptr<platform::Stage> stage);
    static std::optional<double> calc(int index);
    // Places the object at calc(0), calc(1) and sizes it to calc(2) x calc(3); an object
    // with no content is only placed.
    static void fit(platform::DisplayObject& object);

    // Back to the start-up state (tests).
    static void reset();

    static inline bool isAndroid = false;
    static inline double daAlpha1 = 0.2;
    static inline double daAlpha2 = 1;
};

}  // namespace video
