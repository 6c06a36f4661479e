/*
 * Shows a column of check boxes of which one can be selected, each standing for an id and a label.
 * The ids, labels, check boxes and active flags are parallel lists joined by index. _refreshRadios
 * brings the check boxes in line with the ids: it reuses those it has, makes new ones and hides
 * the surplus, inside a list widget that handles scrolling. A click reaches _onClick, which
 * unchecks the others, stores the index and reports the id. updateActives applies the flags and
 * styles, and runs after a refresh and after a style change.
 */
#include "engine/ui/widgets/VxUIRadioGroup.h"

#include <algorithm>

#include "engine/graphics/VxGraphic.h"
#include "engine/ui/interfaces/VxUIEventBus.h"
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUIText.h"
#include "platform/runtime/IntMath.h"

namespace vx {

using platform::toInt32;

// The base starts at 0, 0; x and y are kept and applied at the end of postConstruct, when the list
// and the radios exist.
VxUIRadioGroup::VxUIRadioGroup(double x, double y, std::vector<std::string> ids, std::vector<std::string> labels,
                               Callback callback, double y_space, int width, int height, int label_width,
                               std::string moreString, VxPoint::Ptr prevButtonOffset, VxPoint::Ptr nextButtonOffset,
                               std::shared_ptr<VxSprite> prevButton, std::shared_ptr<VxSprite> nextButton)
    : VxUIGroup(0, 0),
      callback(std::move(callback)),
      _labels(std::move(labels)),
      _ids(std::move(ids)),
      _label_width(label_width),
      _width(width),
      _height(height),
      _y_space(y_space),
      moreString_(std::move(moreString)),
      startX_(x),
      startY_(y),
      prevButtonOffset_(std::move(prevButtonOffset)),
      nextButtonOffset_(std::move(nextButtonOffset)),
      prevButton_(std::move(prevButton)),
      nextButton_(std::move(nextButton)) {}

void VxUIRadioGroup::postConstruct() {
    VxUIGroup::postConstruct();
    // The offsets and buttons are handed over to the list, so these members are empty afterwards.
    _list = VxSprite::create<VxUIList>(0, 0, std::vector<Member>{}, 0, 0, moreString_, VxUIList::STACK_VERTICAL, 0,
                                       std::move(prevButtonOffset_), std::move(nextButtonOffset_),
                                       std::move(prevButton_), std::move(nextButton_));
    add(_list);
    // The radios are first made without images; loadGraphics then gives them their pictures and
    // refreshes again, so the column is measured with those pictures loaded.
    updateRadios(_ids, _labels);
    loadGraphics();
    set_x(startX_);
    set_y(startY_);
}

void VxUIRadioGroup::updateRadios(std::vector<std::string> ids, std::vector<std::string> labels) {
    _ids = std::move(ids);
    _labels = std::move(labels);
    // Hides all of them, then _refreshRadios shows one per id. Check boxes are kept for reuse
    // rather than destroyed, and the selected index is left as it is.
    for (const auto& radio : _list_radios) radio->set_visible(false);
    _refreshRadios();
}

namespace {

// The image's asset id or cache key (a sprite's or a graphic's); the fallback for none.
std::string imageKey(const VxUICheckBox::Image& image, const std::string& fallback) {
    // A key is kept instead of the image, so that radios made later can load the same picture. A
    // null sprite, an image without a graphic and a graphic without a key all end at the fallback.
    std::shared_ptr<VxGraphic> graphic;
    if (const auto* sprite = std::get_if<std::shared_ptr<VxSprite>>(&image); sprite && *sprite)
        graphic = (*sprite)->graphic;
    if (const auto* asset = std::get_if<VxGraphicAsset>(&image)) {
        if (const auto* id = std::get_if<std::string>(&asset->value)) return *id;
        if (const auto* cached = std::get_if<std::shared_ptr<VxGraphic>>(&asset->value)) graphic = *cached;
    }
    return graphic && graphic->key ? *graphic->key : fallback;
}

}  // namespace

void VxUIRadioGroup::loadGraphics(const VxUICheckBox::Image& box, const VxUICheckBox::Image& dot) {
    _box_asset = imageKey(box, VxUIAssets::IMG_RADIO);
    _dot_asset = imageKey(dot, VxUIAssets::IMG_RADIO_DOT);
    for (const auto& radio : _list_radios) {
        // Loaded twice: the first load tells the picture's height, the second asks for square
        // frames of that side. A picture 48 wide and 16 high gives three frames of 16 by 16.
        radio->box->loadGraphic(_box_asset);
        const int side = radio->box->frameHeight;
        radio->box->loadGraphic(_box_asset, true, side, side);
        radio->mark->loadGraphic(_dot_asset);
    }
    _refreshRadios();
}

void VxUIRadioGroup::_refreshRadios() {
    // There is no list before postConstruct has made it or after destroy.
    if (!_list) return;
    double xx = x, yy = y;
    double maxX = 0, maxY = 0;
    const bool skip = _list->_skipRefresh;
    // Adding radios and resizing would each lay out the list, so that is held off until the loop
    // is done; afterwards the earlier flag is put back, not simply cleared.
    _list->_skipRefresh = true;
    std::weak_ptr<VxUIRadioGroup> weakSelf = std::static_pointer_cast<VxUIRadioGroup>(shared_from_this());
    for (size_t i = 0; i < _ids.size(); ++i) {
        // An id without a label shows itself in angle brackets.
        const std::string label = i < _labels.size() ? _labels[i] : "<" + _ids[i] + ">";
        std::shared_ptr<VxUICheckBox> radio;
        if (i >= _list_radios.size()) {
            auto params = platform::Dynamic::array({platform::Dynamic(_ids[i]), platform::Dynamic(false)});
            // Before the first loadGraphics there are no images yet: a plain check box, reloaded then.
            auto image = [](const std::string& key) {
                return key.empty() ? VxUICheckBox::Image{} : VxUICheckBox::Image{VxGraphicAsset(key)};
            };
            radio =
                VxSprite::create<VxUICheckBox>(0, 0, image(_box_asset), image(_dot_asset), label, _label_width, params);
            // The group reports the click itself, with the id.
            radio->broadcastToVxUI = false;
            // The callback is stored in the check box it refers to, so a strong pointer would make
            // the check box keep itself alive; the group, which owns it, is held weakly for the
            // same reason.
            std::weak_ptr<VxUICheckBox> weakRadio = radio;
            radio->callback = [weakSelf, weakRadio] {
                auto self = weakSelf.lock();
                auto r = weakRadio.lock();
                if (self && r) self->_onCheckBoxEvent(r);
            };
            _list->add(radio);
            radio->set_x(toInt32(xx));
            radio->set_y(toInt32(yy));
            radio->set_text(label);
            // Later radios take style, label size and text offset from the first, so that they
            // match changes made to it since.
            if (!_list_radios.empty()) {
                const auto& first = _list_radios.front();
                radio->button->copyStyle(*first->button);
                radio->button->set_width(first->button->get_width());
                radio->button->set_height(first->button->get_height());
                radio->set_textX(first->textX);
                radio->set_textY(first->textY);
                // From the second radio on, the first one's label supplies the active style if
                // none is set. The new radio is not in _list_radios yet and gets the style from
                // the updateActives call at the end.
                if (!activeStyle) {
                    activeStyle = makeActiveStyle();
                    updateActives();
                }
            }
            // Both lists grow together, as the active flag is looked up by the radio's index.
            _list_radios.push_back(radio);
            _list_active.push_back(true);
        } else {
            radio = _list_radios[i];
            radio->set_visible(true);
            radio->set_text(label);
            // The first radio stays where it is and starts the column.
            if (i == 0) {
                xx = radio->x;
                yy = radio->y;
            } else {
                radio->set_x(toInt32(xx));
                radio->set_y(toInt32(yy));
            }
        }
        maxX = std::max(maxX, xx + radio->get_width());
        maxY = std::max(maxY, yy + radio->get_height());
        yy += _y_space;
    }
    if (!fixedSize) {
        // The far edges of the column plus 5 pixels: three radios 20 high, 25 apart and starting
        // at 0 end at 70, which gives a height of 75. The list only grows here; fewer or shorter
        // radios leave its size alone.
        const double W = maxX + 5, H = maxY + 5;
        if (W > _list->get_width()) _list->set_width(W);
        if (H > _list->get_height()) _list->set_height(H);
    }
    _list->_skipRefresh = skip;
    // With a fixed size the list lays the radios out and hides what does not fit; otherwise the
    // positions set in the loop stay until something else refreshes the list.
    if (fixedSize) _list->refreshList();
    // The list shows every member that fits; radios beyond the ids stay hidden for reuse.
    for (size_t i = _ids.size(); i < _list_radios.size(); ++i) _list_radios[i]->set_visible(false);
    updateActives();
}

bool VxUIRadioGroup::_onClick(const std::shared_ptr<VxUICheckBox>& checkBox, bool doCallback) {
    // False tells the caller that the click was ignored and the selection is unchanged.
    if (!_clickable) return false;
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        // Each radio is unchecked first and the clicked one checked again, so a second click on
        // the selected radio does not clear it.
        _list_radios[i]->set_checked(false);
        if (_list_radios[i] == checkBox) {
            checkBox->set_checked(true);
            _selected = int(i);
        }
    }
    // With doCallback false the selection changes, but neither the callback nor the bus hears of
    // it.
    if (!doCallback) return true;
    const std::string id = get_selectedId().value_or("");
    if (callback) callback(id);
    if (broadcastToVxUI) VxUIEventBus::event(CLICK_EVENT, shared_from_this(), id, params);
    return true;
}

int VxUIRadioGroup::set_selectedIndex(int i) {
    _selected = i;
    for (const auto& radio : _list_radios) radio->set_checked(false);
    // An index out of range clears the selection and gives -1.
    if (i >= 0 && i < get_numRadios()) {
        _list_radios[size_t(i)]->set_checked(true);
        return i;
    }
    _selected = -1;
    return -1;
}

namespace {

// Unchecks every radio and checks those whose entry in `values` equals `wanted`;
// the selection is the last match, -1 when none.
int selectMatching(const std::vector<std::shared_ptr<VxUICheckBox>>& radios, const std::vector<std::string>& values,
                   const std::string& wanted) {
    int selected = -1;
    for (size_t i = 0; i < radios.size(); ++i) {
        radios[i]->set_checked(false);
        // Equal entries are all checked: for the values a, b, a and a wanted a, radios 0 and 2 are
        // checked and 2 is returned. Radios past the end of the values stay unchecked.
        if (i < values.size() && values[i] == wanted) {
            radios[i]->set_checked(true);
            selected = int(i);
        }
    }
    return selected;
}

}  // namespace

std::optional<std::string> VxUIRadioGroup::set_selectedId(const std::string& id) {
    // Selecting from code does not itself run the callback or send the click event, unlike
    // _onClick.
    _selected = selectMatching(_list_radios, _ids, id);
    return get_selectedId();
}

std::optional<std::string> VxUIRadioGroup::set_selectedLabel(const std::string& label) {
    _selected = selectMatching(_list_radios, _labels, label);
    return get_selectedLabel();
}

std::optional<std::string> VxUIRadioGroup::getId(int i) const {
    if (i < 0 || size_t(i) >= _ids.size()) return std::nullopt;
    return _ids[size_t(i)];
}

std::optional<std::string> VxUIRadioGroup::getLabel(int i) const {
    // A radio that shows its bracketed id for lack of a label gives no value here.
    if (i < 0 || size_t(i) >= _labels.size()) return std::nullopt;
    return _labels[size_t(i)];
}

bool VxUIRadioGroup::getIsVisible(int i) const {
    return i >= 0 && i < get_numRadios() && _list_radios[size_t(i)]->visible;
}

namespace {

// Writes entry i, growing the list to reach it (a radio may outlast its id or label).
void writeAt(std::vector<std::string>& list, int i, const std::string& value) {
    // For 3 entries and an i of 4 the list grows to 5, with an empty entry at 3.
    if (size_t(i) >= list.size()) list.resize(size_t(i) + 1);
    list[size_t(i)] = value;
}

}  // namespace

bool VxUIRadioGroup::updateId(int i, const std::string& id) {
    if (i < 0 || i >= get_numRadios()) return false;
    // A longer _ids also means more radios at the next refresh, as one is shown per id.
    writeAt(_ids, i, id);
    return true;
}

bool VxUIRadioGroup::updateLabel(int i, const std::string& label) {
    if (i < 0 || i >= get_numRadios()) return false;
    writeAt(_labels, i, label);
    auto& radio = _list_radios[size_t(i)];
    // The label goes back to the common width before the new text is set.
    radio->button->set_width(_label_width);
    radio->set_text(label);
    return true;
}

void VxUIRadioGroup::setRadioActive(int i, bool b) {
    // An index out of range changes no flag. The flag outlives a refresh, since updateActives
    // reads it again each time.
    if (i >= 0 && size_t(i) < _list_active.size()) _list_active[size_t(i)] = b;
    updateActives();
}

void VxUIRadioGroup::updateActives() {
    for (size_t i = 0; i < _list_radios.size(); ++i) {
        const bool on = i < _list_active.size() && _list_active[i];
        auto& radio = _list_radios[i];
        radio->set_active(on);
        // Without a style for the state, the radio keeps its current look.
        const auto& style = on ? activeStyle : inactiveStyle;
        if (style) style->applyToCheck(*radio);
    }
}

std::shared_ptr<CheckStyle> VxUIRadioGroup::set_activeStyle(std::shared_ptr<CheckStyle> s) {
    // Null is accepted: the next radio made after the first then causes a style to be taken from
    // the first radio again.
    activeStyle = std::move(s);
    updateActives();
    return activeStyle;
}

std::shared_ptr<CheckStyle> VxUIRadioGroup::set_inactiveStyle(std::shared_ptr<CheckStyle> s) {
    inactiveStyle = std::move(s);
    updateActives();
    return inactiveStyle;
}

std::shared_ptr<CheckStyle> VxUIRadioGroup::makeActiveStyle() const {
    // Takes font, alignment, colour and border from the first radio's label. The result is null
    // without a radio or label, and _refreshRadios then tries again with the next new radio.
    if (_list_radios.empty()) return nullptr;
    auto label = _list_radios.front()->getLabel();
    if (!label) return nullptr;
    return std::make_shared<CheckStyle>(
        0xFFFFFF, FontDef::copyFromVxText(*label), label->get_alignment(), label->color,
        BorderDef(label->borderStyle, label->borderColor, label->borderSize, label->borderQuality));
}

bool VxUIRadioGroup::set_clickable(bool b) {
    _clickable = b;
    for (const auto& radio : _list_radios) radio->set_active(b);
    return b;
}

bool VxUIRadioGroup::set_skipButtonUpdate(bool b) {
    skipButtonUpdate = b;
    for (const auto& radio : _list_radios) radio->set_skipButtonUpdate(b);
    return b;
}

VxPoint::Ptr VxUIRadioGroup::setLineScroll(int scroll, std::optional<int> lines) {
    if (!_list) return VxPoint::get(0, 0);
    _list->set_scrollIndex(scroll);
    // Fits the height to that many lines: 4 lines with a spacing of 25 give 101. It takes effect
    // only with fixedSize, as set_height ignores the value otherwise.
    if (lines && _list->stacking == VxUIList::STACK_VERTICAL) set_height(*lines * _y_space + 1);
    // Read after both changes, as each can refresh the list: x is the number of entries before the
    // window, y the number after it.
    return VxPoint::get(_list->amountPrevious, _list->amountNext);
}

void VxUIRadioGroup::show(bool b) {
    if (!_list) return;
    _list->forEach([b](const std::shared_ptr<VxSprite>& m) { m->set_visible(b); });
}

double VxUIRadioGroup::set_width(double w) {
    // Without fixedSize the size comes from _refreshRadios, so a width set from outside or by
    // calcBounds is ignored and merely returned.
    if (fixedSize && _list) _list->set_width(w);
    return w;
}

double VxUIRadioGroup::set_height(double h) {
    if (fixedSize && _list) _list->set_height(h);
    return h;
}

void VxUIRadioGroup::destroy() {
    // The radios leave the list first, so the list's destroy does not reach them again.
    for (const auto& radio : _list_radios) {
        if (_list) _list->remove(radio, true);
        radio->destroy();
    }
    _list_radios.clear();
    _list_active.clear();
    // With no list, a size change or refresh set off by the base destroy does nothing.
    _list = nullptr;
    _ids.clear();
    _labels.clear();
    VxUIGroup::destroy();
}

}  // namespace vx
