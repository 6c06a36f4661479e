#pragma once
#include <memory>
#include <string>

#include "sourceQRV/beat/MusicBeatState.h"

namespace vx {
class VxSound;
class VxText;
}

namespace video {
class VideoHandlerBase;
}

namespace game {

// Plays the video at `source` full screen through the global video handler, keeps its
// Ogg side track in step with the frames shown, and then switches to `transClass`.
// A video that cannot be played (no handler, missing or unplayable file) is logged and
// the screen goes on to `transClass` at once.
class VideoState : public MusicBeatState {
public:
    VideoState(std::string source, std::shared_ptr<vx::VxState> transClass);
    std::string className() const override { return "VideoState"; }
    // Creation by class name with the arguments (source, next screen).
    static void registerFactory();

    void create() override;
    void update(double elapsed) override;

    const std::string& source() const { return leSource; }
    const std::shared_ptr<vx::VxState>& next() const { return transClass; }

    std::string leSource;
    std::shared_ptr<vx::VxState> transClass;
    std::shared_ptr<vx::VxText> txt;
    double fuckingVolume = 1;
    bool notDone = true;
    std::shared_ptr<vx::VxSound> vidSound;
    bool useSound = false;
    double soundMultiplier = 1;
    double prevSoundMultiplier = 1;
    int32_t videoFrames = 0;
    std::string defaultText;
    bool doShit = false;
    std::string pauseText = "Press P To Pause/Unpause";

private:
    void readFrameCount();
    void startSideTrack();
    // Opens and starts the video; false (with a trace) when it cannot be played.
    bool startVideo();
    void keepTrackInStep();
    // Gives the music back its volume and asks for the next screen.
    void finish();

    std::shared_ptr<video::VideoHandlerBase> handler_;
};

}  // namespace game
