#pragma once
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/VxEnumNames.h"
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/IVxUIClickable.h"
#include "engine/ui/widgets/StrNameLabel.h"
#include "engine/ui/widgets/VxUIGroup.h"

namespace vx {

class VxUIButton;
class VxUIDropDownHeader;
class VxUI9SliceSprite;

enum class VxUIDropDownMenuDropDirection { Automatic, Down, Up };

}  // namespace vx

// The constants' names in index order, for vx::enumFromName and vx::enumToString.
template <>
struct vx::VxEnumNames<vx::VxUIDropDownMenuDropDirection> {
    static constexpr const char* type = "VxUIDropDownMenuDropDirection";
    static constexpr std::array<const char*, 3> names = {"Automatic", "Down", "Up"};
};

namespace vx {

// Pick one of a list: a header showing the choice and, opened by a click on it, a panel of
// item buttons below (or above, near the bottom of the screen). Picking an item selects it,
// closes the list, calls the callback with its name and sends "click_dropdown".
// Made with VxSprite::create<VxUIDropDownMenu>(x, y, data, callback).
class VxUIDropDownMenu : public VxUIGroup, public IVxUIClickable, public IHasParams {
public:
    using Callback = std::function<void(const std::string& name)>;
    using Data = std::vector<StrNameLabel>;
    using Direction = VxUIDropDownMenuDropDirection;
    static inline const std::string CLICK_EVENT = "click_dropdown";

    // The control callback is taken and not used.
    explicit VxUIDropDownMenu(double x = 0, double y = 0, std::optional<Data> data = std::nullopt,
                              Callback callback = nullptr, std::shared_ptr<VxUIDropDownHeader> header = nullptr,
                              std::shared_ptr<VxUI9SliceSprite> dropPanel = nullptr,
                              std::vector<std::shared_ptr<VxUIButton>> buttons = {},
                              const std::function<void()>& controlCallback = nullptr);
    std::string className() const override { return "VxUIDropDownMenu"; }

    std::shared_ptr<VxUIDropDownHeader> header;
    std::vector<std::shared_ptr<VxUIButton>> list;
    std::shared_ptr<VxUI9SliceSprite> dropPanel;
    Direction dropDirection = Direction::Automatic;
    Callback callback;

    static Data makeStrIdLabelArray(const std::vector<std::string>& strings, bool useIndexIds = false);
    // An empty list leaves no item and nothing selected.
    void setData(const Data& data);
    void selectSomething(const std::string& name, const std::string& label);
    const std::string& get_selectedId() const { return _selectedId; }
    const std::string& get_selectedLabel() const { return _selectedLabel; }
    // Both return the value given, also when no item matches it.
    std::string set_selectedId(const std::string& value);
    std::string set_selectedLabel(const std::string& value);
    void changeLabelById(const std::string& name, const std::string& label);
    void changeLabelByIndex(int i, const std::string& label);
    std::shared_ptr<VxUIButton> getBtnById(const std::string& name) const;
    std::shared_ptr<VxUIButton> getBtnByIndex(int i) const;
    double getPanelHeight() const;
    bool exceedsHeight() const;
    bool dropsUp() const;
    Direction set_dropDirection(Direction value);
    void updateButtonPositions();
    void showList(bool show);
    void onDropdown();
    // An index outside the list does nothing.
    void onClickItem(int i);
    std::shared_ptr<VxUIButton> makeListButton(int i, const std::string& label, const std::string& name);
    bool set_skipButtonUpdate(bool b) override;
    bool isOpen() const;

    void update(double elapsed) override;
    bool set_visible(bool value) override;
    void destroy() override;

protected:
    void postConstruct() override;

private:
    double headerHeight() const;
    double headerWidth() const;
    void resizePanel();

    std::string _selectedId, _selectedLabel;
    std::optional<Data> initialData_;
};

}  // namespace vx
