#include "sourceQRV/cutscene/VideoState.h"

#include <utility>

#include "engine/core/VxG.h"

namespace game {

VideoState::VideoState(std::string source, std::shared_ptr<vx::VxState> transClass)
    : source_(std::move(source)), transClass_(std::move(transClass)) {}

void VideoState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (transClass_) vx::VxG::switchState(transClass_);
}

}  // namespace game
