#pragma once
#include <cstdint>

#include "engine/ui/widgets/LineAxis.h"
#include "engine/ui/widgets/VxUISprite.h"

namespace vx {

// A solid horizontal or vertical line: a 2 x 2 white graphic scaled to length x thickness
// and tinted. Made with VxSprite::create<VxUILine>(x, y, axis, length, thickness, color).
class VxUILine : public VxUISprite {
public:
    VxUILine(int x, int y, LineAxis axis, double length, double thickness, uint32_t color);
    std::string className() const override { return "VxUILine"; }

    LineAxis axis = LineAxis::HORIZONTAL;
    double length = 10;
    double thickness = 1;

    LineAxis set_axis(LineAxis value);
    // A negative value (a -1 from a layout, say) becomes 1.
    double set_length(double value);
    double set_thickness(double value);
    void refresh();
    void resize(double w, double h) override;

protected:
    void postConstruct() override;

private:
    uint32_t initialColor_;
};

}  // namespace vx
