#pragma once
#include <optional>
#include <string>

#include "engine/text/VxText.h"
#include "engine/ui/buttons/VxTypedButton.h"

namespace vx {

// A button with a centred text label (size 8, colour 0x333333, in an 80-pixel field).
// Made with VxSprite::create<VxButton>(x, y, text, onClick).
class VxButton : public VxTypedButton<VxText> {
public:
    explicit VxButton(double x = 0, double y = 0, std::optional<std::string> text = std::nullopt,
                      VxButtonEvent::Callback onClick = nullptr);
    std::string className() const override { return "VxButton"; }

    // Creates the label when text is given.
    void initLabel(const std::optional<std::string>& text);
    // The label's text; none without a label.
    std::optional<std::string> get_text() const;
    // Creates the label when there is none; a missing text on a labelled button empties it.
    std::optional<std::string> set_text(const std::optional<std::string>& text);
    // Fits the label's field to the button's width whenever the frames change.
    void resetHelpers() override;

protected:
    void postConstruct() override;

private:
    std::optional<std::string> initialText_;
};

}  // namespace vx
