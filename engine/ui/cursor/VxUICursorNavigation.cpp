// The cursor's widget lists and the moves between their widgets.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/cursor/VxUICursor.h"
#include "engine/ui/interfaces/ICursorPointable.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/widgets/VxUIGroup.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

using Widget = VxUICursor::Widget;

// A null widget gives false, because a dynamic_cast of a null pointer is null.
bool pointable(const Widget& w) { return dynamic_cast<const ICursorPointable*>(w.get()) != nullptr; }

void sortXYVisible(std::vector<Widget>& widgets) {
    // A stable sort leaves widgets that compare equal in their existing order, so repeated sorting
    // does not swap them.
    std::stable_sort(widgets.begin(), widgets.end(),
                     [](const Widget& a, const Widget& b) { return VxUICursor::_sortXYVisible(a, b) < 0; });
}

int compare(double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); }

// Integer positions of the entries a vertical search compares.
std::vector<std::pair<int, int>> positions(const std::vector<Widget>* widgets,
                                           const std::vector<CursorWidgetList>* lists) {
    // Entry i stands for element i of the source, so an index found by the searches can be used on
    // the list directly. When both pointers are given the widgets win; with neither the result is
    // empty.
    std::vector<std::pair<int, int>> out;
    if (widgets)
        for (const auto& w : *widgets) out.emplace_back(platform::toInt32(w->x), platform::toInt32(w->y));
    else if (lists)
        for (const auto& l : *lists) out.emplace_back(l.x, l.y);
    return out;
}

}  // namespace

int VxUICursor::_sortXYVisible(const Widget& a, const Widget& b) {
    if (a->visible != b->visible) return a->visible ? -1 : 1;
    // The x positions only matter within one row: (50, 10) comes before (0, 20), but after (0,
    // 10).
    if (const int byY = compare(a->y, b->y)) return byY;
    return compare(a->x, b->x);
}

int VxUICursor::_sortIDVisible(const Widget& a, const Widget& b) {
    if (a->visible != b->visible) return a->visible ? -1 : 1;
    return compare(a->ID, b->ID);
}

int VxUICursor::_sortXYWidgetList(const CursorWidgetList& a, const CursorWidgetList& b) {
    if (const int byY = compare(a.y, b.y)) return byY;
    return compare(a.x, b.x);
}

// Adds to whichever array _widgets points at, and does nothing without one. A group that is not
// pointable itself is replaced by its members, recursively, so nested groups end up as one flat
// list. Other widgets that are not pointable are dropped, and duplicates are not checked for.
void VxUICursor::addWidget(const Widget& widget) {
    if (!widget || !_widgets) return;
    if (pointable(widget)) {
        _widgets->push_back(widget);
    } else if (auto group = std::dynamic_pointer_cast<VxUIGroup>(widget)) {
        if (auto members = group->get_members())
            for (const auto& member : *members)
                if (member && dynamic_cast<const IVxUIWidget*>(member.get())) addWidget(member);
    }
    // Sorting can move widgets to other indices while location keeps its number.
    sortXYVisible(*_widgets);
}

void VxUICursor::addWidgetList(const std::vector<Widget>& list) {
    // The infinities let the first widget set all four edges. Widgets at (10, 10) sized 20 by 20
    // and at (50, 10) sized 30 by 20 give left 10, right 80, top 10 and bottom 30, hence a width
    // of 70 and a height of 20.
    double left = std::numeric_limits<double>::infinity(), top = left;
    double right = -left, bottom = -left;
    for (const auto& w : list) {
        if (!w) continue;
        left = std::min(left, w->x);
        top = std::min(top, w->y);
        right = std::max(right, w->x + w->get_width());
        bottom = std::max(bottom, w->y + w->get_height());
    }
    CursorWidgetList bounds{platform::toInt32(left), platform::toInt32(top), platform::toInt32(right - left),
                            platform::toInt32(bottom - top), std::make_shared<std::vector<Widget>>()};
    std::shared_ptr<std::vector<Widget>> target;
    // A lone empty list is only a placeholder and is replaced, so it does not remain as a stop for
    // the cursor.
    if (_lists.size() == 1 && (!_lists.front().widgets || _lists.front().widgets->empty())) {
        _lists.front() = bounds;
    } else {
        _lists.push_back(bounds);
    }
    // The record stored in _lists shares this array with bounds, so widgets added below show up
    // there as well.
    target = bounds.widgets;
    // addWidget writes to _widgets, so that pointer is switched to the new array for the loop and
    // then restored. The cursor's current array is unchanged by this.
    auto previous = std::exchange(_widgets, target);
    for (const auto& w : list) addWidget(w);
    _widgets = previous;
    // Records change places here, so an index into _lists taken before the call may refer to
    // another list after it.
    std::stable_sort(_lists.begin(), _lists.end(),
                     [](const CursorWidgetList& a, const CursorWidgetList& b) { return _sortXYWidgetList(a, b) < 0; });
    for (auto& record : _lists) sortXYVisible(*record.widgets);
}

void VxUICursor::addWidgetsFromUI(VxUI& ui) {
    // Lists supplied by the layout take precedence, and its members are then not looked at. All
    // lists are added before front() is read, because each addition sorts them again and may
    // change which one is first.
    if (!ui.cursorLists.empty()) {
        for (const auto& list : ui.cursorLists) addWidgetList(list);
        _widgets = _lists.front().widgets;
        location = _widgets->empty() ? -1 : 0;
        _updateCursor();
        listIndex = 0;
        location = _widgets->empty() ? -1 : 0;
        _updateCursor();
        _updateCursor();
        return;
    }
    auto members = ui.get_members();
    if (!members) return;
    for (const auto& member : *members)
        if (member && (pointable(member) || std::dynamic_pointer_cast<VxUIGroup>(member))) addWidget(member);
}

// Removes the first match only; a null list means the current array. The result is false when the
// widget is not there.
bool VxUICursor::removeWidget(const Widget& widget, std::vector<Widget>* list) {
    if (!list) list = _widgets.get();
    if (!list) return false;
    auto found = std::find(list->begin(), list->end(), widget);
    if (found == list->end()) return false;
    list->erase(found);
    sortXYVisible(*list);
    return true;
}

void VxUICursor::clearWidgets() {
    // Empties the current array only. The other lists and location stay, and getCurrentWidget then
    // gives null because its range check fails.
    if (_widgets) _widgets->clear();
}

void VxUICursor::sortWidgets(SortMethod method, std::vector<Widget>* list) {
    if (!list) list = _widgets.get();
    if (!list) return;
    if (method == SortMethod::XY)
        sortXYVisible(*list);
    else
        std::stable_sort(list->begin(), list->end(),
                         [](const Widget& a, const Widget& b) { return _sortIDVisible(a, b) < 0; });
}

int VxUICursor::set_location(int value) {
    const int count = _widgets ? static_cast<int>(_widgets->size()) : 0;
    // Capped at the top only: with five widgets 9 becomes 4, and with none 0 becomes -1. Negative
    // values pass through and mean that no widget is selected.
    location = value >= count ? count - 1 : value;
    _updateCursor();
    return location;
}

int VxUICursor::set_listIndex(int value) {
    // The inner max keeps the upper bound at 0 when there are no lists, as std::clamp needs a low
    // bound that is not above the high one. With three lists, 7 becomes 2.
    listIndex = std::clamp(value, 0, std::max(0, static_cast<int>(_lists.size()) - 1));
    set_location(0);
    _updateCursor();
    return listIndex;
}

VxUICursor::Widget VxUICursor::getCurrentWidget() const {
    if (!_widgets || location < 0 || location >= static_cast<int>(_widgets->size())) return nullptr;
    return (*_widgets)[location];
}

// Finds the nearest entry in the direction of yStep, where positive is down, and prefers the
// smaller horizontal distance within that row. From (0, 100) going down among (50, 120), (10, 120)
// and (0, 200), the first two tie at 20 and (10, 120) wins with 10 against 50. Gives -1 when
// nothing lies that way.
int VxUICursor::_findNextY(int yStep, int ref, const std::vector<Widget>* widgets,
                           const std::vector<CursorWidgetList>* lists) const {
    const auto entries = positions(widgets, lists);
    if (ref < 0 || ref >= static_cast<int>(entries.size())) return -1;
    const auto [cx, cy] = entries[ref];
    int best = -1, bestDy = 0, bestDx = 0;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const int dy = entries[i].second - cy;
        // Entries in the same row are skipped, as they are reached by horizontal moves.
        if (i == ref || dy == 0 || (yStep > 0) != (dy > 0)) continue;
        const int ady = std::abs(dy), adx = std::abs(cx - entries[i].first);
        if (best == -1 || ady < bestDy || (ady == bestDy && adx < bestDx)) {
            best = i;
            bestDy = ady;
            bestDx = adx;
        }
    }
    return best;
}

// Finds where a vertical move comes in again: the farthest row on the side opposite to yStep, then
// the closest x in it. Going down from y 200 with rows at 0 and 100 picks the row at 0. Unlike
// _findNextY it gives ref back, not -1, when there is no other row.
int VxUICursor::_wrapY(int yStep, int ref, const std::vector<Widget>* widgets,
                       const std::vector<CursorWidgetList>* lists) const {
    const auto entries = positions(widgets, lists);
    if (ref < 0 || ref >= static_cast<int>(entries.size())) return ref;
    const auto [cx, cy] = entries[ref];
    int best = -1, bestDy = 0, bestDx = 0;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const int dy = entries[i].second - cy;
        if (i == ref || dy == 0 || (yStep > 0) == (dy > 0)) continue;
        const int ady = std::abs(dy), adx = std::abs(cx - entries[i].first);
        if (best == -1 || ady > bestDy || (ady == bestDy && adx < bestDx)) {
            best = i;
            bestDy = ady;
            bestDx = adx;
        }
    }
    return best == -1 ? ref : best;
}

// Tries a neighbour in the current list first. Failing that, and with wrap on, it wraps inside a
// single list, or goes on to the next list in that direction and finally to the farthest one on
// the other side.
bool VxUICursor::moveVertically(int yStep) {
    const int next = _findNextY(yStep, location, _widgets.get(), nullptr);
    if (next != -1) {
        location = std::min(next, static_cast<int>(_widgets->size()) - 1);
        _updateCursor();
        return true;
    }
    if (!wrap) return false;  // no neighbour: the cursor stays, the move reports no widget
    if (_lists.size() <= 1) {
        set_location(_wrapY(yStep, location, _widgets.get(), nullptr));
        return true;
    }
    int target = _findNextY(yStep, listIndex, nullptr, &_lists);
    if (target == -1) target = _wrapY(yStep, listIndex, nullptr, &_lists);
    set_listIndex(target);
    // A move up enters the list from its end, so the location 0 requested by set_listIndex is
    // replaced by the last index.
    if (yStep == -1) {
        location = static_cast<int>(_widgets->size()) - 1;
        _updateCursor();
    }
    return true;
}

void VxUICursor::moveHorizontally(int xStep) {
    const int count = _widgets ? static_cast<int>(_widgets->size()) : 0;
    const int t = location + xStep;
    if (t >= 0 && t < count) {
        location = t;
        _updateCursor();
        return;
    }
    if (!wrap) return;
    if (_lists.size() <= 1) {
        // With five widgets, right from 4 gives t = 5 and lands on 0, while left from 0 gives t =
        // -1 and lands on 4.
        set_location(t < 0 ? t + count : t - count);
        return;
    }
    const int lists = static_cast<int>(_lists.size());
    const int u = listIndex + xStep;
    // The list index wraps the same way: with three lists, -1 becomes 2 and 3 becomes 0.
    if (u < 0) {
        set_listIndex(u + lists);
    } else if (u >= lists) {
        set_listIndex(u - lists);
    } else {
        // Measured against the list being left, as set_listIndex does.
        listIndex = u;
        location = _widgets->empty() ? -1 : 0;
        _updateCursor();
        _updateCursor();
    }
    // A move to the left enters at the last widget, as a move up does.
    if (xStep == -1) {
        location = static_cast<int>(_widgets->size()) - 1;
        _updateCursor();
    }
}

void VxUICursor::_doInput(int xStep, int yStep, int recursion) {
    if (ignoreNextInput) {
        ignoreNextInput = false;
        return;
    }
    // A vertical step takes precedence if both are given. moveHorizontally has no result, so the
    // comma expression counts it as landed; at the end of a list without wrap the callback then
    // gets the widget the cursor is still on.
    const bool landed = yStep != 0 ? moveVertically(yStep) : (moveHorizontally(xStep), true);
    auto widget = landed ? getCurrentWidget() : nullptr;
    // Hidden widgets are passed by repeating the same move. The limit, the size of the current
    // list, ends the recursion when nothing visible can be reached.
    if (widget && !widget->visible && recursion < static_cast<int>(_widgets->size())) {
        _doInput(xStep, yStep, recursion + 1);
        return;
    }
    if (callback) callback("cursor_jump", widget);
}

// Steps from start until a widget is visible, going round at most once, and ends with location -1
// if there is none. With four hidden widgets and start 2 going forward it visits 2, 3, 0, 1, 2, 3
// and then gives up.
void VxUICursor::findVisibleLocation(int start, bool forward, bool wrapAround) {
    set_location(start);
    if (location == -1) return;
    bool wrapped = false;
    auto finish = [this] {
        location = -1;
        _updateCursor();
    };
    while (true) {
        auto widget = getCurrentWidget();
        if (widget && widget->visible) break;
        const int last = static_cast<int>(_widgets->size()) - 1;
        if (forward) {
            if (location >= last) {
                // Coming to the end a second time means that every widget was tried, so this test
                // is what ends the loop.
                if (!wrapAround || wrapped) return finish();
                location = 0;
                wrapped = true;
            } else {
                location = std::min(location + 1, last);
            }
        } else if (location > 0) {
            location = std::min(last + 1, location) - 1;
        } else {
            if (!wrapAround || wrapped) return finish();
            location = last;
            wrapped = true;
        }
        _updateCursor();
    }
    _updateCursor();
}

bool VxUICursor::jumpTo(const Widget& widget) {
    for (int i = 0; i < static_cast<int>(_lists.size()); ++i) {
        const auto& widgets = *_lists[i].widgets;
        auto found = std::find(widgets.begin(), widgets.end(), widget);
        if (found == widgets.end()) continue;
        // Must come before location is set, because set_listIndex resets the location to 0. The
        // first list holding the widget is used, and if there is none the cursor does not move.
        set_listIndex(i);
        location = std::min(static_cast<int>(found - widgets.begin()), static_cast<int>(_widgets->size()) - 1);
        _updateCursor();
        return true;
    }
    return false;
}

// Picks the visible widget containing the point, edges included, and among overlapping ones that
// with the nearest centre. At (30, 10), a widget from (0, 0) to (100, 20) has a squared distance
// of 400 and one from (20, 0) to (40, 20) has 0, so the second wins.
bool VxUICursor::jumpToXY(double px, double py) {
    int bestList = -1, bestIndex = -1;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(_lists.size()); ++i) {
        const auto& widgets = *_lists[i].widgets;
        for (int j = 0; j < static_cast<int>(widgets.size()); ++j) {
            const auto& w = widgets[j];
            if (!w || !w->visible) continue;
            const double wx = w->x, wy = w->y, ww = w->get_width(), wh = w->get_height();
            if (px < wx || py < wy || px > wx + ww || py > wy + wh) continue;
            const double dx = wx + ww / 2 - px, dy = wy + wh / 2 - py;
            // Squared distances give the same order without a square root, and the strict
            // comparison keeps the earlier widget on a tie.
            if (dx * dx + dy * dy < bestDistance) {
                bestDistance = dx * dx + dy * dy;
                bestList = i;
                bestIndex = j;
            }
        }
    }
    if (bestList < 0) return false;
    // The list goes first, as set_listIndex would otherwise overwrite the chosen location with 0.
    set_listIndex(bestList);
    set_location(bestIndex);
    return true;
}

}  // namespace vx
