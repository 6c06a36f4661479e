/*
 * Runs a pick-one list whose item buttons, panel and header are all members of one group, with the
 * panel's visibility serving as the open or closed state. The header's button toggles the list
 * through onDropdown, and an item's button reports its index to onClickItem, which selects, closes
 * and then notifies. Selection is kept as a name and label pair, and the setters change it only
 * when an item in the list matches. Sizes and positions follow the header's background, so the
 * header must exist before the panel or an item is built. After the list changes, both resizePanel
 * and updateButtonPositions have to run.
 */
#include "engine/ui/widgets/VxUIDropDownMenu.h"

#include "engine/core/VxG.h"
#include "engine/input/mouse/VxMouse.h"
#include "engine/ui/interfaces/VxUIEventBus.h"
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIDropDownHeader.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/runtime/IntMath.h"

namespace vx {

using platform::toInt32;

// Only stores its arguments. Building the items needs shared_from_this(), which does not work
// inside a constructor, so that waits for postConstruct.
VxUIDropDownMenu::VxUIDropDownMenu(double x, double y, std::optional<Data> data, Callback callback,
                                   std::shared_ptr<VxUIDropDownHeader> header,
                                   std::shared_ptr<VxUI9SliceSprite> dropPanel,
                                   std::vector<std::shared_ptr<VxUIButton>> buttons,
                                   const std::function<void()>& /*controlCallback: not used*/)
    : VxUIGroup(x, y),
      header(std::move(header)),
      list(std::move(buttons)),
      dropPanel(std::move(dropPanel)),
      callback(std::move(callback)),
      initialData_(std::move(data)) {}

double VxUIDropDownMenu::headerHeight() const { return header->background->get_height(); }
double VxUIDropDownMenu::headerWidth() const { return header->background->get_width(); }

void VxUIDropDownMenu::postConstruct() {
    VxUIGroup::postConstruct();
    if (!header) header = VxSprite::create<VxUIDropDownHeader>();
    if (!dropPanel)
        dropPanel = VxSprite::create<VxUI9SliceSprite>(0, 0, VxGraphicAsset(VxUIAssets::IMG_BOX),
                                                       platform::Rectangle{0, 0, headerWidth(), headerHeight()},
                                                       VxUI9SliceSprite::Slice{1, 1, 14, 14});
    // Given data takes precedence over given buttons: the list is emptied and built anew. An
    // engaged but empty data list therefore leaves no items.
    if (initialData_) {
        list.clear();
        for (size_t i = 0; i < initialData_->size(); ++i)
            list.push_back(makeListButton(int(i), (*initialData_)[i].label, (*initialData_)[i].name));
        if (!initialData_->empty()) selectSomething(initialData_->front().name, initialData_->front().label);
    } else {
        // Buttons passed in are only sized and placed here. They keep their own click functions
        // and are not connected to onClickItem.
        for (const auto& button : list) {
            button->resize(headerWidth(), headerHeight());
            button->set_x(1);
        }
    }
    initialData_.reset();
    updateButtonPositions();
    resizePanel();
    dropPanel->set_visible(false);
    add(dropPanel);
    for (const auto& button : list) {
        add(button);
        button->set_visible(false);
    }
    std::weak_ptr<VxUIDropDownMenu> weak = std::static_pointer_cast<VxUIDropDownMenu>(shared_from_this());
    // This replaces any callback already set on the header's button. The weak pointer avoids a
    // cycle from the menu through its header back to the menu.
    header->button->onUp->callback = [weak] {
        if (auto self = weak.lock()) self->onDropdown();
    };
    add(header);
}

void VxUIDropDownMenu::resizePanel() {
    // A panel of no items keeps one pixel of height.
    dropPanel->resize(headerWidth(), headerHeight() * double(list.size()));
}

// Each string becomes the label, and also the name unless indices are wanted: {"Red", "Blue"} with
// useIndexIds gives the names "0" and "1".
VxUIDropDownMenu::Data VxUIDropDownMenu::makeStrIdLabelArray(const std::vector<std::string>& strings,
                                                             bool useIndexIds) {
    Data out;
    for (size_t i = 0; i < strings.size(); ++i)
        out.emplace_back(useIndexIds ? std::to_string(i) : strings[i], strings[i]);
    return out;
}

// The click function captures the position in the list, not the name, so a button stays valid when
// setData gives it another name and label. It must sit at index i of the list for clicks to find
// it.
std::shared_ptr<VxUIButton> VxUIDropDownMenu::makeListButton(int i, const std::string& label, const std::string& name) {
    std::weak_ptr<VxUIDropDownMenu> weak = std::static_pointer_cast<VxUIDropDownMenu>(shared_from_this());
    auto button = VxSprite::create<VxUIButton>(0, 0, label, [weak, i] {
        if (auto self = weak.lock()) self->onClickItem(i);
    });
    button->broadcastToVxUI = false;
    button->name = name;
    const std::vector<int32_t> slice{1, 1, 3, 3};
    button->loadGraphicSlice9(
        std::vector<std::string>{VxUIAssets::IMG_INVIS, VxUIAssets::IMG_HILIGHT, VxUIAssets::IMG_HILIGHT},
        toInt32(headerWidth()), toInt32(headerHeight()), VxUIButton::SliceList{slice, slice, slice}, 0);
    button->labelOffsets[2]->set_y(button->labelOffsets[2]->y() - 1);
    button->up_color = 0xFF000000;
    button->over_color = 0xFFFFFFFF;
    button->down_color = 0xFFFFFFFF;
    // Smaller than the header so that the panel's border shows: in a header of 120 by 20 the item
    // is 118 by 19 and, placed at x 1, leaves one pixel on either side.
    button->resize(headerWidth() - 2, headerHeight() - 1);
    if (auto text = button->getLabel()) text->set_alignment("left");
    button->autoCenterLabel();
    button->set_x(1);
    // Comes after autoCenterLabel so that the extra 2 pixels are added to the centred offsets.
    for (auto& offset : button->labelOffsets) offset->set_x(offset->x() + 2);
    return button;
}

// Reuses buttons by position, appends new ones when the data is longer and drops the surplus from
// the end. Going from three items to two relabels the first two and destroys the third, so the
// remaining buttons keep the indices captured in their click functions. The first entry is then
// selected without calling the callback.
void VxUIDropDownMenu::setData(const Data& data) {
    for (size_t j = 0; j < data.size(); ++j) {
        if (j < list.size() && list[j]) {
            if (auto label = list[j]->getLabel()) label->set_text(data[j].label);
            list[j]->name = data[j].name;
        } else {
            auto button = makeListButton(int(j), data[j].label, data[j].name);
            list.push_back(button);
            add(button);
            button->set_visible(false);
        }
    }
    while (list.size() > data.size()) {
        auto button = list.back();
        list.pop_back();
        if (!button) continue;
        button->set_visible(false);
        button->set_active(false);
        // The button leaves the group before it is destroyed, so the group does not go on holding
        // a destroyed member.
        remove(button, true);
        button->destroy();
    }
    if (!data.empty()) {
        selectSomething(data.front().name, data.front().label);
    } else {  // no entry to select: nothing stays chosen either
        selectSomething("", "");
        // With the list empty neither setter can find a match, so both fields are cleared
        // directly.
        _selectedId = _selectedLabel = "";
    }
    resizePanel();
    updateButtonPositions();
}

// The header text is written first and needs no matching item. The id is then tried before the
// label; when it finds an item carrying this label, the label setter sees an equal value and
// returns early.
void VxUIDropDownMenu::selectSomething(const std::string& name, const std::string& label) {
    if (header && header->text) header->text->set_text(label);
    set_selectedId(name);
    set_selectedLabel(label);
}

// The first button with the name wins, and its current text becomes the selected label and the
// header text. An unknown name leaves the selection as it was, and neither case calls the
// callback.
std::string VxUIDropDownMenu::set_selectedId(const std::string& value) {
    if (value == _selectedId) return value;
    for (const auto& button : list) {
        if (!button || button->name != value) continue;
        _selectedId = value;
        auto label = button->getLabel();
        _selectedLabel = label ? label->text : "";
        if (header && header->text) header->text->set_text(_selectedLabel);
        break;
    }
    return value;
}

// Mirror of set_selectedId, searching by text. When several items share a label, the first one
// supplies the id.
std::string VxUIDropDownMenu::set_selectedLabel(const std::string& value) {
    if (value == _selectedLabel) return value;
    for (const auto& button : list) {
        auto label = button ? button->getLabel() : nullptr;
        if (!label || label->text != value) continue;
        _selectedId = button->name;
        _selectedLabel = value;
        if (header && header->text) header->text->set_text(value);
        break;
    }
    return value;
}

// Only the item's button changes; the header and the selected label keep their text until a later
// selection.
void VxUIDropDownMenu::changeLabelById(const std::string& name, const std::string& label) {
    if (auto button = getBtnById(name))
        if (auto text = button->getLabel()) text->set_text(label);
}

void VxUIDropDownMenu::changeLabelByIndex(int i, const std::string& label) {
    if (auto button = getBtnByIndex(i))
        if (auto text = button->getLabel()) text->set_text(label);
}

std::shared_ptr<VxUIButton> VxUIDropDownMenu::getBtnById(const std::string& name) const {
    for (const auto& button : list)
        if (button && button->name == name) return button;
    return nullptr;
}

std::shared_ptr<VxUIButton> VxUIDropDownMenu::getBtnByIndex(int i) const {
    return i >= 0 && size_t(i) < list.size() ? list[size_t(i)] : nullptr;
}

double VxUIDropDownMenu::getPanelHeight() const { return double(list.size()) * headerHeight(); }

// The strict comparison lets a list that ends exactly at the screen edge still drop down. With y
// 400, three items and a header 20 high, the bottom is 400 + 60 + 20 = 480, which fits a screen
// 480 high.
bool VxUIDropDownMenu::exceedsHeight() const { return y + getPanelHeight() + headerHeight() > VxG::height; }

bool VxUIDropDownMenu::dropsUp() const {
    return dropDirection == Direction::Up || (dropDirection == Direction::Automatic && exceedsHeight());
}

VxUIDropDownMenu::Direction VxUIDropDownMenu::set_dropDirection(Direction value) {
    dropDirection = value;
    updateButtonPositions();
    return value;
}

// With the background at y 100 and three rows of 20, dropping down puts the panel at 120 and the
// items at 120, 140 and 160; dropping up puts the panel at 40 and the items at 40, 60 and 80. The
// automatic direction is decided when this runs, not when the list opens, so a menu that has moved
// needs another call.
void VxUIDropDownMenu::updateButtonPositions() {
    if (!header || !dropPanel) return;
    const double h = headerHeight();
    double panelY = header->background->y;
    panelY += dropsUp() ? -getPanelHeight() : h;
    dropPanel->set_y(panelY);
    for (size_t k = 0; k < list.size(); ++k)
        if (list[k]) list[k]->set_y(panelY + double(k) * h);
}

bool VxUIDropDownMenu::isOpen() const { return dropPanel && dropPanel->visible; }

// Items are switched active as well as visible, so closed ones are inactive too. The event bus is
// told to take or give up focus for this menu in the same step.
void VxUIDropDownMenu::showList(bool show) {
    for (const auto& button : list) {
        if (!button) continue;
        button->set_visible(show);
        button->set_active(show);
    }
    if (dropPanel) dropPanel->set_visible(show);
    VxUIEventBus::forceFocus(show, std::static_pointer_cast<VxSprite>(shared_from_this()));
}

void VxUIDropDownMenu::onDropdown() { showList(!isOpen()); }

void VxUIDropDownMenu::onClickItem(int i) {
    auto item = getBtnByIndex(i);
    if (!item) return;
    // The callback may release the last outside reference to the menu or replace its items. This
    // pointer keeps the menu alive to the end, and the name is copied for the same reason.
    auto keepAlive = shared_from_this();
    auto label = item->getLabel();
    const std::string name = item->name;
    selectSomething(name, label ? label->text : "");
    // Closing comes before the callback, so the callback finds the list closed and the new
    // selection in place.
    showList(false);
    if (callback) callback(name);
    if (broadcastToVxUI) VxUIEventBus::event(CLICK_EVENT, keepAlive, name, params);
}

bool VxUIDropDownMenu::set_skipButtonUpdate(bool b) {
    skipButtonUpdate = b;
    if (header && header->button) header->button->set_skipButtonUpdate(b);
    return b;
}

void VxUIDropDownMenu::update(double elapsed) {
    VxUIGroup::update(elapsed);
    if (!isOpen() || !VxG::mouse || !VxG::mouse->get_justPressed()) return;
    // A press on any member counts as inside, the header included. Closing on a header press would
    // let the header's release callback see a closed list and open it again.
    bool over = false;
    forEach([&](const std::shared_ptr<VxSprite>& member) {
        if (member && VxG::mouse->overlaps(member)) over = true;
    });
    if (!over) showList(false);
}

bool VxUIDropDownMenu::set_visible(bool value) {
    // The open state and each item's visibility are recorded before the group's setter runs and
    // put back afterwards, so showing a closed menu does not open its list.
    const bool panelShown = isOpen();
    std::vector<bool> shown;
    for (const auto& button : list) shown.push_back(button && button->visible);
    VxUIGroup::set_visible(value);
    if (dropPanel) dropPanel->set_visible(panelShown);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i]) list[i]->set_visible(shown[i]);
    return value;
}

void VxUIDropDownMenu::destroy() {
    VxUIGroup::destroy();
    dropPanel = VxDestroyUtil::destroy(dropPanel);
    for (auto& button : list) VxDestroyUtil::destroy(button);
    list.clear();
    // Drops whatever the callback captured, which may include references to the menu's owner.
    callback = nullptr;
}

}  // namespace vx
