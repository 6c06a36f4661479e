#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/math/VxPoint.h"
#include "engine/math/VxRect.h"
#include "engine/tween/VxTween.h"
#include "platform/runtime/Object.h"

namespace vx {

// Where a transition effect stands: moving in (covering), moving out (uncovering),
// settled empty or full, or nothing pending.
struct TransitionStatus {
    static constexpr int32_t IN = 0;
    static constexpr int32_t OUT = 1;
    static constexpr int32_t EMPTY = 2;
    static constexpr int32_t FULL = 3;
    static constexpr int32_t NONE = -1;
};

// The tile strip of a tile transition and the size of one tile; missing values take
// the tile's defaults (the built-in diamond, 32 x 32, 40 frames a second).
struct TransitionTileData {
    std::optional<VxGraphicAsset> asset;
    std::optional<int32_t> width;
    std::optional<int32_t> height;
    std::optional<int32_t> frameRate;
};

// Parameters of one screen transition, shared by reference between screens.
class TransitionData : public platform::Object {
public:
    using Ptr = std::shared_ptr<TransitionData>;
    std::string className() const override { return "TransitionData"; }

    // A null direction is (0, 0); a null region is the game's size at this moment.
    explicit TransitionData(std::optional<std::string> type = "fade", uint32_t color = 0xFFFFFFFF,
                            double duration = 1.0, VxPoint::Ptr direction = nullptr,
                            std::shared_ptr<TransitionTileData> tileData = nullptr, VxRect::Ptr region = nullptr);

    // "fade", "tiles" or "none"; an empty optional counts as a type no effect knows.
    std::optional<std::string> type;
    std::shared_ptr<TransitionTileData> tileData;
    uint32_t color;
    double duration;
    VxPoint::Ptr direction;
    // Copied by each tween that uses them; the effect sets its own completion on the copy.
    std::shared_ptr<TweenOptions> tweenOptions;
    VxRect::Ptr region;

    void destroy();
};

}  // namespace vx
