#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/text/VxText.h"
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/IResizable.h"
#include "engine/ui/interfaces/IVxUIWidget.h"

namespace vx {

// A text sprite as a UI widget: a name, params, and a resize that steps the font size
// until the rendered text fills the box's height. Made with VxSprite::create<VxUIText>(...).
class VxUIText : public VxText, public IVxUIWidget, public IHasParams, public IResizable {
public:
    static constexpr int MAX_RESIZE_STEPS = 999;

    explicit VxUIText(double x = 0, double y = 0, double fieldWidth = 0, std::optional<std::string> text = std::nullopt,
                      int size = 8, bool embeddedFont = true);
    std::string className() const override { return "VxUIText"; }

    double minimumHeight = 1;
    double set_minimumHeight(double v) { return minimumHeight = v < 1 ? 1 : v; }

    void resize(double w, double h) override;
    // Same look and text; name, params and minimum height are the defaults.
    std::shared_ptr<VxUIText> cloneText() const;
    VxSprite::Ptr clone() const override { return cloneText(); }

protected:
    void postConstruct() override;

private:
    // The height of the bitmap as rendered now.
    double renderedHeight();
};

}  // namespace vx
