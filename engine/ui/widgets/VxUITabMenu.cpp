/*
 * Builds the tab row and its background, and keeps three things in step: which tab is toggled,
 * which page is active and visible, and the order of the group's members. Construction filters and
 * wires the tabs, then distributeTabs sorts and places them. Selection by click, id or index goes
 * through showTabId, which toggles by name, shows the page of the same name and calls stackTabs.
 * Since _tabs is sorted by name, a tab index means a place in that order, not the order in which
 * the tabs were given.
 */
#include "engine/ui/widgets/VxUITabMenu.h"

#include <algorithm>

#include "engine/ui/interfaces/VxUIEventBus.h"
#include "engine/ui/util/UArrays.h"
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/runtime/IntMath.h"

namespace vx {

using platform::toInt32;

namespace {

// Calls f with the tab as the UI button it is; false for anything else.
template <class F>
bool withButton(const VxUITabMenu::Tab& tab, F&& f) {
    // The function is compiled for both button classes, so pass a generic lambda (auto&) whose
    // body is valid for either. A null tab fails both casts and gives false.
    if (auto text = std::dynamic_pointer_cast<VxUIButton>(tab)) {
        f(*text);
        return true;
    }
    if (auto sprite = std::dynamic_pointer_cast<VxUISpriteButton>(tab)) {
        f(*sprite);
        return true;
    }
    return false;
}

}  // namespace

std::string VxUITabMenu::tabName(const Tab& tab) {
    auto widget = std::dynamic_pointer_cast<IVxUIWidget>(tab);
    return widget ? widget->name : "";
}

VxUITabMenu::VxUITabMenu(std::shared_ptr<VxSprite> back, std::vector<Tab> tabs, platform::Dynamic descriptions,
                         VxPoint::Ptr tabOffset, bool stretchTabs, std::optional<double> tabSpacing,
                         std::vector<std::string> tabStacking)
    : VxUIGroup(0, 0),
      _back(std::move(back)),
      _tabs(std::move(tabs)),
      _stretch_tabs(stretchTabs),
      _tab_spacing(tabSpacing),
      _tab_stacking(tabStacking.empty() ? std::vector<std::string>{STACK_FRONT, STACK_BACK} : std::move(tabStacking)),
      _tab_offset(std::move(tabOffset)),
      descriptions_(std::move(descriptions)) {}

void VxUITabMenu::postConstruct() {
    VxUIGroup::postConstruct();
    if (!_back)
        _back = VxSprite::create<VxUI9SliceSprite>(0, 0, VxGraphicAsset(VxUIAssets::IMG_CHROME_FLAT),
                                                   platform::Rectangle{0, 0, 200, 200});
    add(_back);
    if (_tabs.empty() && descriptions_.isArray()) {
        auto slice = VxUI9SliceSprite::getRectIntsFromString(VxUIAssets::SLICE9_TAB);
        const VxUIButton::Slice grid(slice->begin(), slice->end());
        for (size_t i = 0; i < size_t(descriptions_.size()); ++i) {
            const auto d = descriptions_.at(i);
            auto tab = VxSprite::create<VxUIButton>(0, 0, d.get("label").asString());
            tab->up_color = tab->down_color = tab->over_color = 0xFFFFFF;
            tab->up_toggle_color = tab->down_toggle_color = tab->over_toggle_color = 0xFFFFFF;
            if (auto label = tab->getLabel()) {
                label->set_color(0xFFFFFF);
                label->setBorderStyle(VxTextBorderStyle::OUTLINE, 0, 1, 1);
            }
            tab->name = d.get("name").asString();
            const std::string& back = VxUIAssets::IMG_TAB_BACK;
            const std::string& front = VxUIAssets::IMG_TAB;
            tab->loadGraphicSlice9(std::vector<std::string>{back, back, back, front, front, front}, 0, 0,
                                   VxUIButton::SliceList(6, grid), 0, -1, true);
            _tabs.push_back(tab);
        }
    }
    descriptions_ = {};
    // The empty function turns withButton into a type test, which also drops null tabs. Later code
    // dereferences the tabs unchecked, so this must come before the loop below.
    std::erase_if(_tabs, [](const Tab& tab) { return !withButton(tab, [](auto&) {}); });
    // The menu holds its tabs, so a strong pointer in their callbacks would form a cycle and keep
    // the menu alive. shared_from_this needs an owning shared_ptr, which is why this is done here
    // and not in the constructor.
    std::weak_ptr<VxUITabMenu> weak = std::static_pointer_cast<VxUITabMenu>(shared_from_this());
    for (const auto& tab : _tabs) {
        add(tab);
        // The click handler keeps this copy, so a tab renamed later still asks for its old name
        // when clicked.
        const std::string name = tabName(tab);
        withButton(tab, [&](auto& button) {
            button.onUp->callback = [weak, name] {
                if (auto self = weak.lock()) self->_onTabEvent(name);
            };
        });
    }
    distributeTabs();
}

// Sorts _tabs in place by plain string comparison, so "tab10" comes before "tab2". A width of -1
// means the background's current width.
void VxUITabMenu::distributeTabs(double W) {
    if (!_back) return;
    if (W == -1) W = _back->get_width();
    double w = 0;
    double spare = 0;
    if (_stretch_tabs && !_tabs.empty()) {
        w = W / double(_tabs.size());
        // Pixels lost by rounding down go one each to the leftmost tabs. For W = 200 and 3 tabs, w
        // is 66.67 and spare is 2, so the steps are 67, 67 and 66, and the tabs start at 0, 67 and
        // 134.
        spare = std::max(0.0, W - toInt32(w) * double(_tabs.size()));
    }
    // Stable, and a strict weak order: equal names keep their order.
    std::stable_sort(_tabs.begin(), _tabs.end(), [](const Tab& a, const Tab& b) { return tabName(a) < tabName(b); });
    double xx = 0, firstHeight = 0;
    for (size_t i = 0; i < _tabs.size(); ++i) {
        auto& tab = _tabs[i];
        tab->set_x(x + xx + (_tab_offset ? _tab_offset->x() : 0));
        tab->set_y(y + (_tab_offset ? _tab_offset->y() : 0));
        if (_stretch_tabs) {
            double h = tab->get_height();
            const double width = spare > 0 ? w + 1 : w;
            withButton(tab, [&](auto& button) {
                if (i > 0) {
                    // Later tabs take the first tab's height, measured after its own resize, so
                    // that the row is even.
                    h = firstHeight;
                    button.resize_ratio = -1;
                }
                button.resize(width, h);
            });
            xx += toInt32(w) + (spare > 0 ? 1 : 0);
            if (spare > 0) spare -= 1;
        } else {
            xx += tab->get_width() + _tab_spacing.value_or(0);
        }
        if (i == 0) firstHeight = tab->get_height();
    }
    if (auto first = getFirstTab()) {
        // The background starts 2 pixels above the bottom of the first tab, so the two overlap.
        // The offset is taken off again because it moves only the tabs: with y = 10, offset 5 and
        // tab height 20, the tab is at 15 and the background at 28.
        double backY = first->y + first->get_height() - 2;
        if (_tab_offset) backY -= _tab_offset->y();
        _back->set_y(backY);
    }
    calcBounds();
}

// H covers the tabs and the background together. The tabs are laid out first because that can
// change the first tab's height, which is then taken off: H = 300 with a tab of 20 leaves 280. If
// the background is not resizable, W and H are ignored.
void VxUITabMenu::resize(double W, double H) {
    auto resizable = std::dynamic_pointer_cast<IResizable>(_back);
    if (!resizable) return distributeTabs();
    distributeTabs(W);
    if (auto first = getFirstTab()) H -= first->get_height();
    resizable->resize(W, H);
}

// The first page added selects the first tab; later ones keep the current selection and stay
// hidden unless their name matches it. Adding a page twice only refreshes what is shown.
void VxUITabMenu::addGroup(const std::shared_ptr<VxUIGroup>& page) {
    if (!page || page.get() == this) return;
    if (!hasThis(page.get())) {
        page->set_y(_back->y - y);
        add(page);
        _tab_groups.push_back(page);
    }
    _showOnlyGroup("");
    if (_tab_groups.size() == 1) {
        auto first = getFirstTab();
        showTabId(tabName(first));
    }
    if (_selected_tab != -1) showTabInt(_selected_tab);
}

void VxUITabMenu::_showOnlyGroup(const std::string& name) {
    for (const auto& page : _tab_groups) {
        const bool shown = page->name == name;
        page->set_active(shown);
        page->set_visible(shown);
    }
}

// The name is tried first; the index serves as a fallback when the name is absent or matches
// nothing.
VxUITabMenu::Tab VxUITabMenu::getTab(const std::optional<std::string>& name, std::optional<double> index) const {
    if (name)
        for (const auto& tab : _tabs)
            if (tabName(tab) == *name) return tab;
    if (index) {
        const int i = toInt32(*index);
        if (i >= 0 && i < get_numTabs()) return _tabs[size_t(i)];
    }
    return nullptr;
}

// Here the index follows the order of addGroup calls, unlike getTab's. With pages added as "b",
// "a", page 0 is "b" while tab 0 is "a".
std::shared_ptr<VxUIGroup> VxUITabMenu::getTabGroup(const std::optional<std::string>& name,
                                                    std::optional<double> index) const {
    if (name)
        for (const auto& page : _tab_groups)
            if (page->name == *name) return page;
    if (index) {
        const int i = toInt32(*index);
        if (i >= 0 && i < int(_tab_groups.size())) return _tab_groups[size_t(i)];
    }
    return nullptr;
}

// An unknown name leaves no tab toggled, with index -1 and an empty id. If several tabs share the
// name, each is toggled and the last one's index is kept.
void VxUITabMenu::showTabId(const std::string& name) {
    _selected_tab = -1;
    _selected_tab_id = "";
    for (size_t i = 0; i < _tabs.size(); ++i) {
        const bool chosen = tabName(_tabs[i]) == name;
        withButton(_tabs[i], [&](auto& tab) {
            tab.set_toggled(false);
            tab.forceStateHandler(VxUIButton::OUT_EVENT);
            if (chosen) tab.set_toggled(true);
        });
        if (chosen) {
            _selected_tab_id = name;
            _selected_tab = int(i);
        }
    }
    _showOnlyGroup(name);
    stackTabs();
}

// An index out of range asks for the empty name, which clears the selection when no tab has an
// empty name.
void VxUITabMenu::showTabInt(int i) {
    if (i >= 0 && i < get_numTabs())
        showTabId(tabName(_tabs[size_t(i)]));
    else
        showTabId("");
}

int VxUITabMenu::set_selected_tab(int i) {
    showTabInt(i);
    return _selected_tab;
}

const std::string& VxUITabMenu::set_selected_tab_id(const std::string& name) {
    showTabId(name);
    return _selected_tab_id;
}

void VxUITabMenu::_onTabEvent(const std::string& name) {
    // The page is switched before the event goes out, so listeners see the new selection. Turning
    // broadcastToVxUI off stops only the event.
    showTabId(name);
    auto tab = std::dynamic_pointer_cast<IHasParams>(getTab(name));
    if (!broadcastToVxUI) return;
    platform::Dynamic params;
    if (tab && tab->params.isArray()) params = tab->params;
    VxUIEventBus::event(CLICK_EVENT, shared_from_this(), name, params);
}

// Edits the member list directly. The argument must not be a reference into that list, since erase
// would shift another element into its place.
void VxUITabMenu::toFront(const std::shared_ptr<VxSprite>& member) {
    if (!group || !member) return;
    auto& members = *group->members;
    auto it = std::find(members.begin(), members.end(), member);
    if (it == members.end()) return;
    members.erase(it);
    members.push_back(member);
}

// Leaves the order as untoggled tabs, background, toggled tab, pages. From [back, t1, t2, page]
// with t2 toggled, the steps give [t1, t2, page, back], then [t1, page, back, t2], then [t1, back,
// t2, page].
void VxUITabMenu::stackTabs() {
    if (!_back) return;
    toFront(_back);
    for (const auto& tab : _tabs)
        withButton(tab, [&](auto& button) {
            if (button.toggled) toFront(tab);
        });
    for (const auto& page : _tab_groups) toFront(page);
}

void VxUITabMenu::replaceBack(const std::shared_ptr<VxSprite>& newBack) {
    if (!group || !newBack || !hasThis(_back.get())) return;
    if (auto resizable = std::dynamic_pointer_cast<IResizable>(newBack))
        resizable->resize(_back->get_width(), _back->get_height());
    auto& members = *group->members;
    // Taking over the old slot keeps the draw order, so stackTabs need not run again.
    std::replace(members.begin(), members.end(), _back, newBack);
    newBack->set_x(_back->x);
    newBack->set_y(_back->y);
    auto old = _back;
    _back = newBack;
    old->destroy();
}

bool VxUITabMenu::set_skipButtonUpdate(bool b) {
    skipButtonUpdate = b;
    for (const auto& tab : _tabs) withButton(tab, [b](auto& button) { button.set_skipButtonUpdate(b); });
    for (const auto& page : _tab_groups)
        page->forEach([b](const std::shared_ptr<VxSprite>& m) {
            if (auto clickable = std::dynamic_pointer_cast<IVxUIClickable>(m)) clickable->set_skipButtonUpdate(b);
        });
    return b;
}

double VxUITabMenu::get_width() const { return _back ? _back->get_width() : 0; }

// Measures from the top of the first tab to the bottom of the background, so the overlap counts
// once: a tab at 10 and a background at 28 that is 100 high give 118.
double VxUITabMenu::get_height() const {
    if (!_back) return 0;
    if (auto first = getFirstTab()) return _back->y + _back->get_height() - first->y;
    return _back->get_height();
}

void VxUITabMenu::destroy() {
    VxUIGroup::destroy();
    U::clearArray(_tab_groups);
    U::clearArray(_tabs);
    // With no background, the size getters return 0, and distributeTabs and stackTabs return at
    // once.
    _back = nullptr;
}

}  // namespace vx
