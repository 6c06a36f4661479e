/*
 * Filters and ranks completion candidates and shows a slice of them in a fixed set of rows. A new
 * filter passes through filterItems and sortItems to setItems, which returns the view to the top
 * and redraws labels, highlight and scroll handle. The selected and visible indices count
 * positions in the filtered items, not rows, and the visible range includes both its ends. Results
 * leave through the optional callbacks.
 */
#include "engine/debug/completion/CompletionList.h"

#include <algorithm>
#include <cctype>

#include "engine/core/VxG.h"
#include "platform/display/InputEvents.h"
#include "platform/display/Stage.h"

namespace vx::debug {

namespace {

std::string lower(std::string s) {
    // The cast matters: std::tolower is undefined for negative char values other than EOF.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

bool startsWith(const std::string& s, const std::string& start) { return s.compare(0, start.size(), start) == 0; }

}  // namespace

CompletionList::CompletionList(int capacity, platform::Stage* stage) {
    platform::Sprite::setVisible(false);
    upperVisibleIndex = capacity - 1;
    // Must be set before createScrollBar, which uses it as the bar's height; 5 rows of 20 make
    // 100.
    actualHeight = capacity * CompletionListEntry::HEIGHT;
    createPopupEntries(capacity);
    createScrollBar();
    updateSelectedItem();
    if (!stage) stage = VxG::get_stage();
    if (stage)
        _keyDown = stage->listen(platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) {
            onKeyDown(static_cast<platform::KeyboardEvent&>(e).keyCode);
        });
}

void CompletionList::createPopupEntries(int amount) {
    for (int i = 0; i < amount; ++i) {
        auto entry = std::make_shared<CompletionListEntry>();
        entry->platform::Sprite::setY(CompletionListEntry::HEIGHT * i);
        _entries.push_back(entry);
        addChild(entry);
    }
}

void CompletionList::createScrollBar() {
    _scrollBar = std::make_shared<CompletionListScrollBar>(CompletionListEntry::WIDTH, 0, 5, actualHeight);
    addChild(_scrollBar);
}

void CompletionList::show(double x, std::vector<std::string> items) {
    platform::Sprite::setVisible(true);
    setX(x);
    originalItems = std::move(items);
    set_filter(std::string());
    updateEntries();
}

void CompletionList::close() {
    platform::Sprite::setVisible(false);
    set_filter(std::nullopt);
    if (closed) closed();
}

const std::optional<std::string>& CompletionList::set_filter(const std::optional<std::string>& filter) {
    // An absent filter and an empty one count as different here, although filterItems treats them
    // alike.
    if (filter == _filter) return _filter;
    setItems(filterItems(filter));
    _filter = filter;
    return _filter;
}

// Matches anywhere in the name and ignores case, but ranks by the filter as typed. For "al", the
// items "total", "_alpha" and "alpha" are all kept and come out as "alpha", "_alpha", "total".
std::vector<std::string> CompletionList::filterItems(const std::optional<std::string>& filter) const {
    const std::string f = filter.value_or("");
    const std::string needle = lower(f);
    std::vector<std::string> kept;
    for (const std::string& item : originalItems)
        if (lower(item).find(needle) != std::string::npos) kept.push_back(item);
    sortItems(f, kept);
    return kept;
}

std::vector<std::string>& CompletionList::sortItems(const std::string& filter, std::vector<std::string>& list) {
    if (filter.empty()) return list;
    // Higher rank first, then shorter names; the stable sort leaves remaining ties in their given
    // order.
    std::stable_sort(list.begin(), list.end(), [&](const std::string& a, const std::string& b) {
        int ra = startsWithExt(a, filter), rb = startsWithExt(b, filter);
        if (ra != rb) return ra > rb;
        return a.size() < b.size();
    });
    return list;
}

// Ranks a prefix match, minding case: for "po", "pos" gives 2, "__pos" gives 1 once its
// underscores are dropped, and "Pos" gives 0.
int CompletionList::startsWithExt(const std::string& s, const std::string& start) {
    if (startsWith(s, start)) return 2;
    std::size_t firstOther = s.find_first_not_of('_');
    std::string stripped = firstOther == std::string::npos ? std::string() : s.substr(firstOther);
    return startsWith(stripped, start) ? 1 : 0;
}

void CompletionList::setItems(std::vector<std::string> list) {
    // Only a shown list closes: closing refilters, which must not close it again.
    if (list.empty() && visible()) close();
    _items = std::move(list);
    selectedIndex = lowerVisibleIndex = 0;
    upperVisibleIndex = static_cast<int>(_entries.size()) - 1;
    updateEntries();
}

void CompletionList::updateEntries() {
    updateLabels();
    updateSelectedItem();
    _scrollBar->updateHandle(lowerVisibleIndex, static_cast<int>(_items.size()), static_cast<int>(_entries.size()));
}

std::optional<std::string> CompletionList::itemAt(int index) const {
    if (index < 0 || index >= static_cast<int>(_items.size())) return std::nullopt;
    return _items[static_cast<std::size_t>(index)];
}

void CompletionList::updateLabels() {
    // Rows past the last item get an empty text: 3 items in 5 rows leave two blank.
    for (std::size_t i = 0; i < _entries.size(); ++i)
        _entries[i]->setItem(itemAt(lowerVisibleIndex + static_cast<int>(i)).value_or(""));
}

void CompletionList::updateSelectedItem() {
    for (auto& entry : _entries) entry->set_selected(false);
    int row = selectedIndex - lowerVisibleIndex;
    if (row >= 0 && row < static_cast<int>(_entries.size())) _entries[static_cast<std::size_t>(row)]->set_selected(true);
    // Runs on each refresh, even if the selection is the same, and passes no value when the index
    // is outside the items.
    if (selectionChanged) selectionChanged(itemAt(selectedIndex));
}

int CompletionList::bound(int index) const {
    // An empty list gives -1, which itemAt answers with no value.
    return std::min(std::max(index, 0), static_cast<int>(_items.size()) - 1);
}

// Moves the selection and scrolls only when it leaves the visible range. With 12 items in 5 rows,
// going down from item 4 selects 5 and shifts the range from 0-4 to 1-5.
void CompletionList::updateIndices(int step) {
    selectedIndex = bound(selectedIndex + step);
    if (lowerVisibleIndex <= selectedIndex && selectedIndex <= upperVisibleIndex) return;
    lowerVisibleIndex = bound(lowerVisibleIndex + step);
    upperVisibleIndex = bound(upperVisibleIndex + step);
    if (_items.empty()) return;
    const int rows = static_cast<int>(_entries.size());
    // When one end has been stopped at the list's limit, the other is set from it so that the
    // range still spans all rows.
    if (lowerVisibleIndex == 0)
        upperVisibleIndex = rows - 1;
    else if (upperVisibleIndex == static_cast<int>(_items.size()) - 1)
        lowerVisibleIndex = static_cast<int>(_items.size()) - rows;
}

void CompletionList::onKeyDown(int keyCode) {
    if (!visible()) return;
    switch (keyCode) {
        case 13:
            // Must come before close, which refilters and thereby sets selectedIndex back to 0.
            if (completed) completed(itemAt(selectedIndex));
            close();
            break;
        case 27:
            close();
            break;
        case 38:
            updateIndices(-1);
            updateEntries();
            break;
        case 40:
            updateIndices(1);
            updateEntries();
            break;
        default:
            updateEntries();
    }
}

}  // namespace vx::debug
