#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/ui/interfaces/ICursorPointable.h"
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/ILabeled.h"
#include "engine/ui/interfaces/IVxUIClickable.h"
#include "engine/ui/widgets/VxUIGroup.h"

namespace vx {

class VxTimer;
class VxUIButton;

// A box, a mark shown while checked, and an invisible label button over box and text:
// a click on either toggles it, calls the callback and sends "click_check_box".
// Made with VxSprite::create<VxUICheckBox>(x, y, box, check, label, labelW, params, callback).
class VxUICheckBox : public VxUIGroup,
                     public IVxUIClickable,
                     public IHasParams,
                     public ILabeled,
                     public ICursorPointable {
public:
    using Callback = std::function<void()>;
    // A sprite to use as it is, or an image to load.
    using Image = std::variant<std::monostate, std::shared_ptr<VxSprite>, VxGraphicAsset>;
    static inline const std::string CLICK_EVENT = "click_check_box";

    explicit VxUICheckBox(double x = 0, double y = 0, Image box = {}, Image check = {},
                          std::optional<std::string> label = std::nullopt, int labelW = 100,
                          platform::Dynamic params = {}, Callback callback = nullptr);
    std::string className() const override { return "VxUICheckBox"; }

    std::shared_ptr<VxSprite> box;
    std::shared_ptr<VxSprite> mark;
    std::shared_ptr<VxUIButton> button;
    double max_width = -1;
    bool checked = false;
    bool textIsClickable = true;
    bool checkbox_dirty = false;
    double textX = 0, textY = 0;
    double box_space = 2;
    Callback callback;

    bool set_checked(bool b);
    const std::string& set_text(const std::string& s);
    std::string get_text() const;
    std::shared_ptr<VxUIText> getLabel() const override;
    std::shared_ptr<VxUIText> setLabel(const std::shared_ptr<VxUIText>& label) override;
    double set_textX(double v);
    double set_textY(double v);
    void anchorLabelX();
    void anchorLabelY();
    // anchorLabelY() as a timer's callback.
    void anchorTime(VxTimer& timer);
    // Appends {name: "checked", value: false} to the given list (a new one when null).
    const platform::Dynamic& set_params(const platform::Dynamic& p) override;
    bool set_skipButtonUpdate(bool b) override;
    uint32_t set_color(uint32_t c) override;
    void update(double elapsed) override;
    // Shows the mark only while the box is checked.
    bool set_visible(bool value) override;
    void destroy() override;

protected:
    void postConstruct() override;

private:
    void _clickCheck();
    static std::shared_ptr<VxSprite> makeImage(const Image& image, const std::string& fallback, bool strip);

    Image boxImage_, checkImage_;
    std::optional<std::string> labelText_;
    int labelW_;
    double startX_, startY_;
};

}  // namespace vx
