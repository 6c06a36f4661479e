#pragma once

#include "engine/sprite/VxSprite.h"
#include "engine/ui/interfaces/IResizable.h"
#include "engine/ui/interfaces/IVxUIWidget.h"

namespace vx {

// An invisible rectangle that has only a position and a size.
// Made with VxSprite::create<VxUIRegion>(x, y, w, h).
class VxUIRegion : public VxSprite, public IVxUIWidget, public IResizable {
public:
    explicit VxUIRegion(double x = 0, double y = 0, double w = 16, double h = 16);
    std::string className() const override { return "VxUIRegion"; }

    void resize(double w, double h) override;

protected:
    void postConstruct() override;

private:
    double initialW_, initialH_;
};

}  // namespace vx
