#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/IVxUIClickable.h"
#include "engine/ui/widgets/CheckStyle.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIGroup.h"

namespace vx {

class VxUIList;

// A column of radio buttons (check boxes with radio images) of which one is selected:
// a click selects it, calls the callback with its id and sends "click_radio_group".
// The radios page inside a widget list. Made with VxSprite::create<VxUIRadioGroup>(x, y, ids, labels, ...).
class VxUIRadioGroup : public VxUIGroup, public IVxUIClickable, public IHasParams {
public:
    using Callback = std::function<void(const std::string&)>;
    static inline const std::string CLICK_EVENT = "click_radio_group";

    // The paging buttons and their offsets go to the widget list that holds the radios.
    explicit VxUIRadioGroup(double x = 0, double y = 0, std::vector<std::string> ids = {},
                            std::vector<std::string> labels = {}, Callback callback = nullptr, double y_space = 25,
                            int width = 100, int height = 20, int label_width = 100,
                            std::string moreString = "<X> more...", VxPoint::Ptr prevButtonOffset = nullptr,
                            VxPoint::Ptr nextButtonOffset = nullptr, std::shared_ptr<VxSprite> prevButton = nullptr,
                            std::shared_ptr<VxSprite> nextButton = nullptr);
    std::string className() const override { return "VxUIRadioGroup"; }

    std::shared_ptr<CheckStyle> activeStyle, inactiveStyle;
    Callback callback;
    bool fixedSize = false;

    void updateRadios(std::vector<std::string> ids, std::vector<std::string> labels);
    // The box and the dot as asset ids, or sprites whose graphics' cache keys are taken; none
    // means the default images.
    void loadGraphics(const VxUICheckBox::Image& box = {}, const VxUICheckBox::Image& dot = {});
    int set_selectedIndex(int i);
    std::optional<std::string> set_selectedId(const std::string& id);
    std::optional<std::string> set_selectedLabel(const std::string& label);
    std::optional<std::string> get_selectedId() const { return getId(_selected); }
    std::optional<std::string> get_selectedLabel() const { return getLabel(_selected); }
    int get_selectedIndex() const { return _selected; }
    std::optional<std::string> getId(int i) const;
    std::optional<std::string> getLabel(int i) const;
    bool getIsVisible(int i) const;
    const std::vector<std::shared_ptr<VxUICheckBox>>& getRadios() const { return _list_radios; }
    int get_numRadios() const { return int(_list_radios.size()); }
    bool updateId(int i, const std::string& id);
    bool updateLabel(int i, const std::string& label);
    void setRadioActive(int i, bool b);
    void updateActives();
    std::shared_ptr<CheckStyle> set_activeStyle(std::shared_ptr<CheckStyle> s);
    std::shared_ptr<CheckStyle> set_inactiveStyle(std::shared_ptr<CheckStyle> s);
    std::shared_ptr<CheckStyle> makeActiveStyle() const;
    bool get_clickable() const { return _clickable; }
    bool set_clickable(bool b);
    bool set_skipButtonUpdate(bool b) override;
    // Scrolls the list; returns (radios scrolled out before, radios after).
    VxPoint::Ptr setLineScroll(int scroll, std::optional<int> lines = std::nullopt);
    void show(bool b);
    double set_width(double w) override;
    double set_height(double h) override;
    void destroy() override;

    const std::shared_ptr<VxUIList>& list() const { return _list; }

protected:
    void postConstruct() override;

private:
    void _refreshRadios();
    bool _onClick(const std::shared_ptr<VxUICheckBox>& checkBox, bool doCallback);
    // A radio's own callback: a click with callback and event.
    void _onCheckBoxEvent(const std::shared_ptr<VxUICheckBox>& checkBox) { _onClick(checkBox, true); }

    std::vector<bool> _list_active;
    std::shared_ptr<VxUIList> _list;
    std::string _box_asset, _dot_asset;
    std::vector<std::string> _labels, _ids;
    int _label_width, _width, _height;
    double _y_space;
    int _selected = 0;
    bool _clickable = true;
    std::vector<std::shared_ptr<VxUICheckBox>> _list_radios;
    std::string moreString_;
    double startX_, startY_;
    VxPoint::Ptr prevButtonOffset_, nextButtonOffset_;
    std::shared_ptr<VxSprite> prevButton_, nextButton_;
};

}  // namespace vx
