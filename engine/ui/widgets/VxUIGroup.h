#pragma once
#include <memory>

#include "engine/math/VxRect.h"
#include "engine/spritegroup/VxTypedSpriteGroup.h"
#include "engine/ui/interfaces/IVxUIWidget.h"

namespace vx {

// The UI's container: a sprite group that is itself a widget and, by default,
// recalculates its bounds after every add and remove. Made with VxSprite::create.
class VxUIGroup : public VxTypedSpriteGroup<VxSprite>, public IVxUIWidget {
public:
    explicit VxUIGroup(double X = 0, double Y = 0);
    std::string className() const override { return "VxUIGroup"; }

    bool autoBounds = true;

    Member add(const Member& sprite);
    Member remove(const Member& sprite, bool splice = false);
    // Widgets count with their size, plain sprites with their position only; the extent
    // goes to the width and height setters and, read back, into `rect` when given.
    void calcBounds(VxRect* rect = nullptr);
    // A direct member only; nested groups are not searched.
    bool hasThis(const VxSprite* thing) const;
    // Every member's scroll factor; the group's own is left alone.
    void setScrollFactor(double X, double Y);
    // Every member's position floored.
    void floorAll();

protected:
    void postConstruct() override;
};

}  // namespace vx
