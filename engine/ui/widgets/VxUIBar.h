#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/bars/VxBar.h"
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/IResizable.h"
#include "engine/ui/interfaces/IVxUIWidget.h"

namespace vx {

// The fill bar as a UI widget: a style record ("borderColor", "emptyColor", "filledColor",
// "emptyColors", "filledColors", "chunkSize", "gradRotation", "emptyImgSrc", "filledImgSrc")
// from which every resize rebuilds its images. Made with VxSprite::create<VxUIBar>(...).
class VxUIBar : public VxBar, public IVxUIWidget, public IHasParams, public IResizable {
public:
    explicit VxUIBar(double x = 0, double y = 0, std::optional<VxBarFillDirection> direction = std::nullopt,
                     int width = 100, int height = 10, std::shared_ptr<platform::Object> parentRef = nullptr,
                     std::string variable = "", double min = 0, double max = 100, bool showBorder = false);
    std::string className() const override { return "VxUIBar"; }

    // A record; null reads as one without fields.
    platform::Dynamic style;

    const platform::Dynamic& set_style(const platform::Dynamic& value);
    // Sides below 1 pixel become 1.
    void resize(double w, double h) override;
    std::shared_ptr<VxUIBar> cloneBar() const;
    VxSprite::Ptr clone() const override { return cloneBar(); }

protected:
    void postConstruct() override;
};

}  // namespace vx
