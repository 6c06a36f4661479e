/*
 * Fills the gaps in a new transition record and later takes it apart: an empty type becomes
 * "fade", and a missing direction or region gets a fresh object, so the effects can read both
 * without a check.
 */
#include "engine/addons/TransitionData.h"

#include "engine/addons/TransitionClasses.h"
#include "engine/core/VxG.h"

namespace vx {

TransitionData::TransitionData(std::optional<std::string> type, uint32_t color, double duration,
                               VxPoint::Ptr direction, std::shared_ptr<TransitionTileData> tileData,
                               VxRect::Ptr region)
    : type(type ? std::move(type) : std::optional<std::string>("fade")),
      tileData(std::move(tileData)),
      color(color),
      duration(duration),
      direction(direction ? std::move(direction) : std::make_shared<VxPoint>(0, 0)),
      tweenOptions(std::make_shared<TweenOptions>()),
      region(region ? std::move(region) : std::make_shared<VxRect>(0, 0, VxG::width, VxG::height)) {
    registerTransitionClasses();
}

void TransitionData::destroy() {
    tileData = nullptr;
    direction = nullptr;
    // The callbacks are cleared before the options are dropped, because another holder of the
    // options would otherwise keep them.
    if (tweenOptions) {
        tweenOptions->onComplete = nullptr;
        tweenOptions->ease = nullptr;
    }
    tweenOptions = nullptr;
    region = nullptr;
}

}  // namespace vx
