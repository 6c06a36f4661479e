#pragma once
#include <memory>

#include "engine/ui/widgets/VxUIGroup.h"

namespace vx {

class VxUIText;
class VxUISpriteButton;

// The closed face of a drop-down menu: a background, the current label and an arrow
// button whose hit box covers the whole header. Made with VxSprite::create<VxUIDropDownHeader>(width).
class VxUIDropDownHeader : public VxUIGroup {
public:
    explicit VxUIDropDownHeader(double width = 120, std::shared_ptr<VxSprite> background = nullptr,
                                std::shared_ptr<VxUIText> text = nullptr,
                                std::shared_ptr<VxUISpriteButton> button = nullptr);
    std::string className() const override { return "VxUIDropDownHeader"; }

    std::shared_ptr<VxSprite> background;
    std::shared_ptr<VxUIText> text;
    std::shared_ptr<VxUISpriteButton> button;

    void destroy() override;

protected:
    void postConstruct() override;

private:
    double width_;
};

}  // namespace vx
