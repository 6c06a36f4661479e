#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/ui/buttons/VxTypedButton.h"

namespace vx {

// A button with a sprite label, which can be made from a text rendered once.
// Made with VxSprite::create<VxSpriteButton>(x, y, label, onClick).
class VxSpriteButton : public VxTypedButton<VxSprite> {
public:
    explicit VxSpriteButton(double x = 0, double y = 0, std::shared_ptr<VxSprite> label = nullptr,
                            VxButtonEvent::Callback onClick = nullptr);
    std::string className() const override { return "VxSpriteButton"; }

    // Renders the text into a bitmap of the button's frame width and shows it as the
    // label (a plain sprite made when there is none). Nothing happens without text.
    VxSpriteButton& createTextLabel(const std::optional<std::string>& text,
                                    const std::optional<std::string>& font = std::nullopt, int size = 8,
                                    uint32_t color = 0x333333, const std::string& align = "center");

protected:
    void postConstruct() override;

private:
    std::shared_ptr<VxSprite> initialLabel_;
};

}  // namespace vx
