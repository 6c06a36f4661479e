#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/debug/completion/CompletionListEntry.h"
#include "engine/debug/completion/CompletionListScrollBar.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace platform {
class Stage;
}

namespace vx::debug {

// The console's completion pop-up: rows showing a window onto the candidates that contain
// the filter, ranked by prefix; Up/Down select, Enter accepts, Escape closes. Its key
// listener on the stage ends with the list.
class CompletionList : public platform::Sprite {
public:
    // `stage` receives the key listener; by default the game's stage.
    CompletionList(int capacity, platform::Stage* stage = nullptr);
    std::string className() const override { return "CompletionList"; }

    std::function<void(const std::optional<std::string>&)> completed;
    std::function<void(const std::optional<std::string>&)> selectionChanged;
    std::function<void()> closed;

    void show(double x, std::vector<std::string> items);
    // Puts the list's bottom edge at y.
    void setY(double y) { platform::Sprite::setY(y - actualHeight); }
    void close();
    const std::optional<std::string>& set_filter(const std::optional<std::string>& filter);
    void setItems(std::vector<std::string> list);
    void onKeyDown(int keyCode);

    std::vector<std::string> filterItems(const std::optional<std::string>& filter) const;
    static std::vector<std::string>& sortItems(const std::string& filter, std::vector<std::string>& list);
    static int startsWithExt(const std::string& s, const std::string& start);

    const std::optional<std::string>& filter() const { return _filter; }
    const std::vector<std::string>& items() const { return _items; }
    const std::vector<std::shared_ptr<CompletionListEntry>>& entries() const { return _entries; }
    int selectedIndex = 0;
    int lowerVisibleIndex = 0;
    int upperVisibleIndex = 0;
    int actualHeight = 0;
    const std::shared_ptr<CompletionListScrollBar>& scrollBar() const { return _scrollBar; }

private:
    void createPopupEntries(int amount);
    void createScrollBar();
    void updateEntries();
    void updateLabels();
    void updateSelectedItem();
    void updateIndices(int step);
    int bound(int index) const;
    std::optional<std::string> itemAt(int index) const;

    std::optional<std::string> _filter;
    std::vector<std::string> _items;
    std::vector<std::string> originalItems;
    std::vector<std::shared_ptr<CompletionListEntry>> _entries;
    std::shared_ptr<CompletionListScrollBar> _scrollBar;
    platform::ListenerToken _keyDown;
};

}  // namespace vx::debug
