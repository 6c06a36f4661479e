/*
 * Lays out a row or column of widgets inside a window of limited size and scrolls it by whole
 * widgets. The setters, add and the button presses end in refreshList, which takes the scroll
 * buttons off, places the widgets that fit, hides the others, counts what lies on both sides and
 * puts back the buttons that are needed. Refreshing is held off by _skipRefresh until
 * postConstruct has the buttons and their offsets ready.
 */
#include "engine/ui/widgets/VxUIList.h"

#include <algorithm>

#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/runtime/IntMath.h"

namespace vx {

using platform::toInt32;

VxUIList::VxUIList(double x, double y, std::vector<Member> widgets, double width, double height,
                   std::string moreString, int stacking, double spacing, VxPoint::Ptr prevButtonOffset,
                   VxPoint::Ptr nextButtonOffset, Button prevButton, Button nextButton)
    : VxUIGroup(x, y),
      stacking(stacking),
      spacing(spacing),
      prevButtonOffset(std::move(prevButtonOffset)),
      nextButtonOffset(std::move(nextButtonOffset)),
      prevButton(std::move(prevButton)),
      nextButton(std::move(nextButton)),
      moreString(std::move(moreString)),
      initialWidgets_(std::move(widgets)),
      initialWidth_(width),
      initialHeight_(height) {}

void VxUIList::postConstruct() {
    VxUIGroup::postConstruct();
    for (const auto& widget : initialWidgets_) add(widget);
    initialWidgets_.clear();
    // The button callbacks hold the list weakly: the list owns its buttons, so a strong pointer
    // would form a cycle and keep both alive. shared_from_this needs an existing owner, so this
    // cannot be done in the constructor.
    std::weak_ptr<VxUIList> weak = std::static_pointer_cast<VxUIList>(shared_from_this());
    for (int step : {-1, 1}) {
        auto& button = step < 0 ? prevButton : nextButton;
        if (!button) {
            button = makeScrollButton(step);
        } else {
            // A button passed in gets its release callback replaced, so it scrolls the list like
            // one made here.
            withUIButton(*button, [&](auto& b) {
                b.onUp->callback = [weak, step] {
                    if (auto self = weak.lock()) self->onClick(step);
                };
            });
        }
    }
    if (!prevButtonOffset) prevButtonOffset = VxPoint::get(0, 0);
    if (!nextButtonOffset) nextButtonOffset = VxPoint::get(0, 0);
    // Layout starts only now, since placeButtons reads both offsets; setSize then does the first
    // one.
    _skipRefresh = false;
    setSize(initialWidth_, initialHeight_);
}

VxUIList::Button VxUIList::makeScrollButton(int step) {
    std::weak_ptr<VxUIList> weak = std::static_pointer_cast<VxUIList>(shared_from_this());
    auto button = VxSprite::create<VxUIButton>(0, 0, std::string(" "), [weak, step] {
        if (auto self = weak.lock()) self->onClick(step);
    });
    const bool horizontal = stacking == STACK_HORIZONTAL;
    const std::string& image = step < 0 ? (horizontal ? VxUIAssets::IMG_BUTTON_ARROW_LEFT : VxUIAssets::IMG_BUTTON_ARROW_UP)
                                        : (horizontal ? VxUIAssets::IMG_BUTTON_ARROW_RIGHT
                                                      : VxUIAssets::IMG_BUTTON_ARROW_DOWN);
    button->loadGraphicsUpOverDown(image);
    auto label = button->getLabel();
    label->set_fieldWidth(100);
    label->set_width(100);
    label->set_text(getMoreString(0));
    const double bw = button->get_width(), bh = button->get_height();
    if (horizontal) {
        // The negative offset lines up the right edges: a 20 wide button with a 100 wide label
        // gets -80, so the text extends to the left.
        if (step < 0)
            button->setAllLabelOffsets(bw - label->get_width(), bh + 2);
        else
            button->setAllLabelOffsets(0, bh + 2);
        label->set_alignment(step < 0 ? "right" : "left");
    } else {
        button->setAllLabelOffsets(0, 0);
        // The label goes 2 pixels to the right of the button; the previous button lines up the
        // bottom edges, the next one the top edges.
        button->setCenterLabelOffset(bw + 2, step < 0 ? bh - label->get_height() : 0);
        label->set_alignment("left");
    }
    return button;
}

VxUIList::Member VxUIList::add(const Member& widget) {
    auto added = VxUIGroup::add(widget);
    refreshList();
    return added;
}

void VxUIList::onClick(int step) {
    set_scrollIndex(scrollIndex + step);
    refreshList();
}

std::string VxUIList::getMoreString(int n) const {
    static const std::string marker = "<X>";
    std::string out = moreString;
    const std::string count = std::to_string(n);
    // The search goes on after the inserted number, so each marker is replaced once: with 3, the
    // default text becomes "3 more...".
    for (size_t at = out.find(marker); at != std::string::npos; at = out.find(marker, at + count.size()))
        out.replace(at, marker.size(), count);
    return out;
}

void VxUIList::placeButtons() {
    // The previous button ends 2 pixels before the list and the next one starts 2 pixels after it:
    // for a column 100 high with zero offsets, a 20 high previous button goes to -22 and the next
    // one to 102.
    const bool horizontal = stacking == STACK_HORIZONTAL;
    if (prevButton) {
        double px = prevButtonOffset->x(), py = prevButtonOffset->y();
        if (horizontal)
            px -= prevButton->get_width() + 2;
        else
            py -= prevButton->get_height() + 2;
        prevButton->set_x(toInt32(px));
        prevButton->set_y(toInt32(py));
    }
    if (nextButton) {
        double nx = nextButtonOffset->x(), ny = nextButtonOffset->y();
        if (horizontal)
            nx += listWidth_ + 2;
        else
            ny += listHeight_ + 2;
        nextButton->set_x(toInt32(nx));
        nextButton->set_y(toInt32(ny));
    }
}

void VxUIList::showButton(const Button& button, int amount) {
    if (!button || amount <= 0) return;
    // The base add is called because this class's own add refreshes the list and would come back
    // here without end.
    VxUIGroup::add(button);
    auto* labelled = dynamic_cast<ILabeled*>(button.get());
    // A button that is no ILabeled still appears, just without a count.
    if (auto label = labelled ? labelled->getLabel() : nullptr) label->set_text(getMoreString(amount));
}

void VxUIList::refreshList() {
    if (_skipRefresh || !group) return;
    // calcBounds passes its result to set_width and set_height, which here change the list's own
    // size and refresh it, so adding and removing the buttons below must not recalculate the
    // bounds.
    autoBounds = false;
    // The buttons leave first, so that they are neither laid out nor counted as widgets.
    for (const auto& button : {prevButton, nextButton})
        if (button && hasThis(button.get())) VxUIGroup::remove(button, true);
    placeButtons();
    const bool vertical = stacking == STACK_VERTICAL;
    double xx = 0, yy = 0;
    int lastShown = 0;
    auto members = get_members();
    const int count = members ? int(members->size()) : 0;
    for (int i = 0; i < count; ++i) {
        const auto& widget = (*members)[size_t(i)];
        if (!widget) continue;
        // A limit of 0 or less means no limit. In a column 50 high with 20 high widgets and a
        // spacing of 5, the first ends at 20 and the second at 45; the third would end at 70 and
        // is hidden.
        const bool overflows = vertical ? (yy + widget->get_height() > listHeight_ && listHeight_ > 0)
                                        : (xx + widget->get_width() > listWidth_ && listWidth_ > 0);
        if (i < scrollIndex || overflows) {
            widget->set_y(0);
            widget->set_x(0);
            widget->set_active(false);
            widget->set_visible(false);
            // A hidden widget does not advance the position and the loop goes on, so a smaller one
            // further along can still be shown.
            continue;
        }
        widget->set_active(true);
        widget->set_visible(true);
        widget->set_x(x + xx);
        widget->set_y(y + yy);
        lastShown = i;
        if (vertical)
            yy += widget->get_height() + spacing;
        else
            xx += widget->get_width() + spacing;
    }
    amountPrevious = scrollIndex;
    // Counts the members after the last one shown: with 5 members, no scrolling and the first 2
    // shown, lastShown is 1 and 3 remain.
    amountNext = std::max(0, count - lastShown - 1);
    showButton(prevButton, amountPrevious);
    showButton(nextButton, amountNext);
}

// Not bounded: the buttons only appear while there is something to scroll to.
int VxUIList::set_scrollIndex(int value) {
    scrollIndex = value;
    refreshList();
    return scrollIndex;
}

int VxUIList::set_stacking(int value) {
    stacking = value;
    refreshList();
    return stacking;
}

double VxUIList::set_spacing(double value) {
    spacing = value;
    refreshList();
    return spacing;
}

const std::string& VxUIList::set_moreString(const std::string& value) {
    moreString = value;
    refreshList();
    return moreString;
}

double VxUIList::set_width(double value) {
    listWidth_ = value;
    refreshList();
    return value;
}

double VxUIList::set_height(double value) {
    listHeight_ = value;
    refreshList();
    return value;
}

bool VxUIList::set_visible(bool value) {
    VxUIGroup::set_visible(value);
    // Refreshing after the base setter gives the widgets their own visible flags again, so those
    // outside the window stay hidden when the list is shown.
    refreshList();
    return value;
}

void VxUIList::setSize(double w, double h) {
    const bool skip = _skipRefresh;
    _skipRefresh = true;
    // Both sides are stored before a single refresh; set_width and set_height would lay out twice.
    listWidth_ = w;
    listHeight_ = h;
    _skipRefresh = skip;
    refreshList();
}

void VxUIList::destroy() {
    // The buttons are cleared before the offsets: placeButtons reads an offset only while its
    // button is set, so a refresh during teardown does not touch a null offset.
    prevButton = nullptr;
    nextButton = nullptr;
    prevButtonOffset = VxDestroyUtil::put(prevButtonOffset);
    nextButtonOffset = VxDestroyUtil::put(nextButtonOffset);
    VxUIGroup::destroy();
}

}  // namespace vx
