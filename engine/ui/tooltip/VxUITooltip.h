#pragma once
#include <memory>
#include <string>

#include "engine/ui/tooltip/VxUITooltipInfo.h"
#include "engine/ui/widgets/VxUIGroup.h"

namespace vx {

class VxObject;
class VxUIText;

// The on-screen tooltip: a bordered background, a title, a body and an arrow (with its
// outline) pointing at the object, placed against the object by an anchor.
// Made with VxSprite::create<VxUITooltip>(W, H, anchor, style).
class VxUITooltip : public VxUIGroup {
public:
    static inline const std::string DEFAULT_ARROW = "vx/vx-ui/img/tooltip_arrow.png";

    VxUITooltip(int W, int H, Anchor::Ptr anchor = nullptr, TooltipStyle::Ptr style = nullptr);
    std::string className() const override { return "VxUITooltip"; }

    const TooltipStyle::Ptr& get_style() const { return _style; }
    const TooltipStyle::Ptr& set_style(const TooltipStyle::Ptr& value) { return _style = value; }
    const Anchor::Ptr& get_anchor() const { return _anchor; }
    // Also re-derives the arrow's placement and redraws its outline.
    const Anchor::Ptr& set_anchor(const Anchor::Ptr& value);

    void show(VxObject& object, const std::string& title, const std::string& body, bool autoSizeVertical = true,
              bool autoSizeHorizontal = true, bool showArrow = true);
    void hide();
    void refresh(int W, int H, const std::string& title, const std::string& body, const Anchor::Ptr& anchor,
                 const TooltipStyle::Ptr& style);
    void refreshBkg(int W, int H, const TooltipStyle& style);
    static std::string getStyleKey(int W, int H, const TooltipStyle& style);
    std::shared_ptr<VxSprite> makeArrowBkg(std::shared_ptr<VxSprite> sprite);
    Anchor::Ptr getArrowAnchor(const Anchor::Ptr& anchor, Anchor::Ptr arrowAnchor) const;
    // The extent of the background, arrow and outline; the texts are left out.
    double get_height() const override;

    const std::shared_ptr<VxUIText>& titleText() const { return _titleText; }
    const std::shared_ptr<VxUIText>& bodyText() const { return _bodyText; }
    const std::shared_ptr<VxSprite>& background() const { return _bkg; }
    const std::shared_ptr<VxSprite>& arrow() const { return _arrow; }
    const std::shared_ptr<VxSprite>& arrowOutline() const { return _arrowBkg; }

    // -- styles
    // Completes `style` in place (a new one when null) from `defaultStyle`, then the built-in look.
    static TooltipStyle::Ptr styleFix(TooltipStyle::Ptr style, const TooltipStyle::Ptr& defaultStyle = nullptr);
    // A copy whose fonts, borders and offsets are copies too.
    static TooltipStyle::Ptr cloneStyle(const TooltipStyle::Ptr& style);
    static void fillFontDefNulls(FontDef& target, const FontDef& source);
    static void fillFormatNulls(platform::TextFormat& target, const platform::TextFormat& source);

protected:
    void postConstruct() override;

private:
    // Stores the box's anchor and re-derives the arrow's from it.
    void placeArrowFor(const Anchor::Ptr& anchor);

    int _initialW, _initialH;
    TooltipStyle::Ptr _style;
    Anchor::Ptr _anchor;
    std::shared_ptr<VxSprite> _bkg;
    std::shared_ptr<VxUIText> _titleText;
    std::shared_ptr<VxUIText> _bodyText;
    std::shared_ptr<VxSprite> _arrow;
    std::shared_ptr<VxSprite> _arrowBkg;
    Anchor::Ptr _anchorArrow;
};

}  // namespace vx
