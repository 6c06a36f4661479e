#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/interfaces/IEventGetter.h"
#include "engine/ui/interfaces/IResizable.h"
#include "engine/ui/interfaces/IVxUIClickable.h"
#include "engine/ui/widgets/VxUIGroup.h"

namespace vx {

class VxUIButton;
class VxUISpriteButton;

// A row of toggle tabs over a background on which one page (a group named like its tab) is
// shown at a time. Clicking a tab shows its page, brings it to the front and sends
// "tab_menu_click". Tabs are laid out in name order; a tab is a UI button with a text label
// (VxUIButton) or a sprite label (VxUISpriteButton).
// Made with VxSprite::create<VxUITabMenu>(back, tabs, descriptions, ...).
class VxUITabMenu : public VxUIGroup, public IResizable, public IVxUIClickable, public IEventGetter {
public:
    static inline const std::string CLICK_EVENT = "tab_menu_click";
    static inline const std::string STACK_FRONT = "front";
    static inline const std::string STACK_BACK = "back";

    // descriptions: records with "name" and "label", used when no tabs are given.
    using Tab = std::shared_ptr<VxSprite>;

    // Tabs other than UI buttons are left out.
    explicit VxUITabMenu(std::shared_ptr<VxSprite> back = nullptr, std::vector<Tab> tabs = {},
                         platform::Dynamic descriptions = {}, VxPoint::Ptr tabOffset = nullptr,
                         bool stretchTabs = false, std::optional<double> tabSpacing = std::nullopt,
                         std::vector<std::string> tabStacking = {});
    std::string className() const override { return "VxUITabMenu"; }

    void addGroup(const std::shared_ptr<VxUIGroup>& page);
    Tab getTab(const std::optional<std::string>& name, std::optional<double> index = std::nullopt) const;
    std::shared_ptr<VxUIGroup> getTabGroup(const std::optional<std::string>& name,
                                           std::optional<double> index = std::nullopt) const;
    Tab getFirstTab() const { return _tabs.empty() ? nullptr : _tabs.front(); }
    const std::shared_ptr<VxSprite>& getBack() const { return _back; }
    void showTabId(const std::string& name);
    void showTabInt(int i);
    int get_selected_tab() const { return _selected_tab; }
    const std::string& get_selected_tab_id() const { return _selected_tab_id; }
    int set_selected_tab(int i);
    const std::string& set_selected_tab_id(const std::string& name);
    int get_numTabs() const { return int(_tabs.size()); }
    const std::vector<Tab>& tabs() const { return _tabs; }
    // The tab's name; empty for a null tab.
    static std::string tabName(const Tab& tab);
    const std::vector<std::shared_ptr<VxUIGroup>>& pages() const { return _tab_groups; }

    void resize(double w, double h) override;
    void distributeTabs(double width = -1);
    void stackTabs();
    void replaceBack(const std::shared_ptr<VxSprite>& newBack);
    bool set_skipButtonUpdate(bool b) override;
    double get_width() const override;
    double get_height() const override;
    void destroy() override;

    void getEvent(const std::string&, const std::shared_ptr<platform::Object>&, const platform::Dynamic&,
                  const platform::Dynamic&) override {}
    platform::Dynamic getRequest(const std::string&, const std::shared_ptr<platform::Object>&,
                                 const platform::Dynamic&, const platform::Dynamic&) override {
        return {};
    }

protected:
    void postConstruct() override;

private:
    void _showOnlyGroup(const std::string& name);
    void _onTabEvent(const std::string& name);
    // Moves a member to the end of the draw order without moving it on screen.
    void toFront(const std::shared_ptr<VxSprite>& member);

    std::shared_ptr<VxSprite> _back;
    std::vector<Tab> _tabs;
    std::vector<std::shared_ptr<VxUIGroup>> _tab_groups;
    bool _stretch_tabs;
    std::optional<double> _tab_spacing;
    std::vector<std::string> _tab_stacking;
    VxPoint::Ptr _tab_offset;
    std::string _selected_tab_id;
    int _selected_tab = -1;
    platform::Dynamic descriptions_;
};

}  // namespace vx
