#pragma once
#include <memory>
#include <string>

#include "sourceQRV/beat/MusicBeatState.h"

namespace game {

// Plays the video at `source`, then switches to `transClass`. Without a player yet it
// goes on to `transClass` at its first update, as for a missing video.
class VideoState : public MusicBeatState {
public:
    VideoState(std::string source, std::shared_ptr<vx::VxState> transClass);
    std::string className() const override { return "VideoState"; }

    void update(double elapsed) override;

    const std::string& source() const { return source_; }
    const std::shared_ptr<vx::VxState>& next() const { return transClass_; }

private:
    std::string source_;
    std::shared_ptr<vx::VxState> transClass_;
};

}  // namespace game
