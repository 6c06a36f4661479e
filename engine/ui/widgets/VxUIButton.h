#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/interfaces/ILabeled.h"
#include "engine/ui/util/ButtonLabelStyle.h"
#include "engine/ui/widgets/VxUITypedButton.h"

namespace vx {

class VxUIText;

// The UI button with a text label: a per-state label style, an icon stamped on the skin,
// and cloning. Made with VxSprite::create<VxUIButton>(x, y, text, onClick, ...).
class VxUIButton : public VxUITypedButton<VxText>, public ILabeled {
public:
    using Style = std::shared_ptr<ButtonLabelStyle>;

    explicit VxUIButton(double x = 0, double y = 0, std::optional<std::string> text = std::nullopt,
                        VxButtonEvent::Callback onClick = nullptr, bool loadDefault = true, bool loadBlank = false,
                        uint32_t color = 0xFFFFFFFF);
    std::string className() const override { return "VxUIButton"; }

    BitmapPtr _noIconGraphicsBkup;
    Style up_style, over_style, down_style, up_toggle_style, over_toggle_style, down_toggle_style;

    void loadDefaultGraphic() override {}
    std::shared_ptr<VxUIText> getLabel() const override;
    std::shared_ptr<VxUIText> setLabel(const std::shared_ptr<VxUIText>& label) override;
    // Null without a label.
    std::shared_ptr<VxUIText> setLabelFormat(std::optional<std::string> font = std::nullopt, int size = 8,
                                             uint32_t color = 0xFFFFFFFF,
                                             std::optional<std::string> alignment = std::nullopt,
                                             std::optional<VxTextBorderStyle> borderStyle = std::nullopt,
                                             uint32_t borderColor = 0, bool embedded = true);
    void addIcon(VxSprite& icon, int x = 0, int y = 0, bool center = true);
    void removeIcon();
    void changeIcon(VxSprite& icon);
    std::shared_ptr<VxUIButton> cloneButton() const;
    VxSprite::Ptr clone() const override { return cloneButton(); }
    void copyStyle(const VxUITypedButton<VxText>& other) override;
    void resetHelpers() override;
    void onUpHandler() override;
    void onDownHandler() override;
    void onOverHandler() override;
    void onOutHandler() override;
    void destroy() override;

protected:
    void postConstruct() override;

private:
    void applyStyle(const Style& normal, const Style& whileToggled);

    std::optional<std::string> initialText_;
    bool loadDefault_, loadBlank_;
    uint32_t initialColor_;
};

// The UI button with any sprite, or a group of sprites, as its label.
// Made with VxSprite::create<VxUISpriteButton>(x, y, label, onClick).
class VxUISpriteButton : public VxUITypedButton<VxSprite> {
public:
    explicit VxUISpriteButton(double x = 0, double y = 0, std::shared_ptr<VxSprite> label = nullptr,
                              VxButtonEvent::Callback onClick = nullptr);
    std::string className() const override { return "VxUISpriteButton"; }

    void resize(double width, double height) override;
    void autoCenterLabel() override;

protected:
    void postConstruct() override;

private:
    std::shared_ptr<VxSprite> initialLabel_;
};

// Runs f on the object as a UI button of whichever label type; false when it is none.
template <class F>
bool withUIButton(platform::Object& o, F&& f) {
    if (auto* text = dynamic_cast<VxUITypedButton<VxText>*>(&o)) {
        f(*text);
        return true;
    }
    if (auto* sprite = dynamic_cast<VxUITypedButton<VxSprite>*>(&o)) {
        f(*sprite);
        return true;
    }
    return false;
}

}  // namespace vx
