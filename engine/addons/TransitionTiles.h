#pragma once
#include <cstdint>
#include <memory>

#include "engine/addons/TransitionEffect.h"
#include "engine/addons/VxTransitionSprite.h"

namespace vx {

// Covers or uncovers the region with a grid of animated tiles that start one after
// another along the direction; the last one starts about `duration` after the first.
// A tile size at or below 0, or a tile image of fewer than 3 frames, gives no tiles.
class TransitionTiles : public TransitionEffect {
public:
    explicit TransitionTiles(TransitionData::Ptr data);
    std::string className() const override { return "TransitionTiles"; }

    void start(int32_t status) override;
    void setStatus(int32_t status) override;
    void update(double elapsed) override;
    void destroy() override;

    const std::shared_ptr<VxTypedSpriteGroup<VxTransitionSprite>>& tiles() const { return _grpSprites; }

private:
    void buildGrid();
    std::shared_ptr<VxTypedSpriteGroup<VxTransitionSprite>> _grpSprites;
};

}  // namespace vx
