#pragma once
#include <memory>
#include <string>

#include "engine/sprite/VxSprite.h"

namespace game {

// One character's face on the health bar or beside a song name: a pair of 150 x 150
// cells of the icon grid (ordinary and losing face), chosen by setting the current
// frame. Made with VxSprite::create<HealthIcon>(name, isPlayer); a name the grid does not
// have shows the first cells, told (with its NameOrigin).
class HealthIcon : public vx::VxSprite {
public:
    using Ptr = std::shared_ptr<HealthIcon>;
    static constexpr int kCellSize = 150;

    explicit HealthIcon(std::string character = "bf", bool isPlayer = false);
    std::string className() const override { return "HealthIcon"; }

    // The sprite followed (10 pixels right of it, 30 above its top); not owned.
    std::weak_ptr<vx::VxSprite> sprTracker;

    void update(double elapsed) override;

protected:
    void postConstruct() override;

private:
    std::string character_;
    bool isPlayer_;
};

}  // namespace game
