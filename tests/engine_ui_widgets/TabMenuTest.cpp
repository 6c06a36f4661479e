// The tab menu: name order, stretching, switching pages by click.

#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using platform::Dynamic;
using vx::VxUITabMenu;

namespace {

// Builds the array-of-records form the menu takes its tabs from. The label is the name plus "!",
// so a check can tell which of the two a tab shows.
Dynamic tabs(std::initializer_list<const char*> names) {
    auto list = Dynamic::array();
    for (const char* n : names) {
        auto d = Dynamic::record();
        d.set("name", n);
        d.set("label", std::string(n) + "!");
        list.arrayRef()->push_back(d);
    }
    return list;
}

// The menu pairs a page with a tab by this name; a tab without a matching page can still be
// selected.
std::shared_ptr<vx::VxUIGroup> page(const std::string& name) {
    auto g = vx::VxSprite::create<vx::VxUIGroup>();
    g->name = name;
    return g;
}

// Gives null when the tab is not a VxUIButton, so the click test asserts the result before using
// it.
std::shared_ptr<vx::VxUIButton> textTab(const VxUITabMenu::Tab& tab) {
    return std::dynamic_pointer_cast<vx::VxUIButton>(tab);
}

}  // namespace

TEST_F(WidgetTest, TabsAreInNameOrderAndStretchOverTheWidth) {
    auto menu = vx::VxSprite::create<VxUITabMenu>(nullptr, std::vector<vx::VxUITabMenu::Tab>{},
                                                  tabs({"Song", "Note", "Section"}), nullptr, true);
    ASSERT_EQ(menu->get_numTabs(), 3);
    EXPECT_EQ(VxUITabMenu::tabName(menu->tabs()[0]), "Note");
    EXPECT_EQ(VxUITabMenu::tabName(menu->tabs()[1]), "Section");
    EXPECT_EQ(VxUITabMenu::tabName(menu->tabs()[2]), "Song");
    EXPECT_EQ(textTab(menu->tabs()[0])->getLabel()->text, "Note!");
    // 200 / 3 = 66.67: the first two take the spare pixels.
    EXPECT_DOUBLE_EQ(menu->tabs()[1]->x, 67);
    // Two tabs of 67 put the third at 134, and its 66 pixels end exactly at 200.
    EXPECT_DOUBLE_EQ(menu->tabs()[2]->x, 134);
    EXPECT_EQ(menu->tabs()[0]->frameWidth, 67);
    EXPECT_EQ(menu->tabs()[2]->frameWidth, 66);
    // The back panel starts two pixels above the bottom edge of the tabs, so they overlap; the
    // menu's height runs from the top of the tabs to the end of that 200-pixel panel.
    EXPECT_DOUBLE_EQ(menu->getBack()->y, menu->tabs()[0]->get_height() - 2);
    EXPECT_DOUBLE_EQ(menu->get_height(), menu->getBack()->y + 200);
    // Without a page nothing is selected yet; adding the first group is what selects a tab.
    EXPECT_EQ(menu->get_selected_tab(), -1);

    // Equal names keep their given order (a stable sort with a strict order).
    auto twins = vx::VxSprite::create<VxUITabMenu>(nullptr, std::vector<vx::VxUITabMenu::Tab>{},
                                                   tabs({"b", "a", "b", "a", "b"}));
    std::string order;
    for (const auto& t : twins->tabs()) order += VxUITabMenu::tabName(t);
    EXPECT_EQ(order, "aabbb");
}

// Every tab gets the whole-pixel share, then the spare is handed out from the left. For 200.5 the
// share is 66 and the spare 2.5: after two tabs 0.5 is left, so the third also grows to 67. For
// 198.25 the spare 0.25 widens just the first tab, and the others start at 67 and 133.
TEST_F(WidgetTest, StretchedTabsShareTheSparePixelsOfAnyWidth) {
    struct Case {
        double width;
        std::vector<double> xs, widths;
    };
    // A fractional spare still gives one more pixel to each tab while any of it is left.
    // Button sizes are whole pixels.
    const Case cases[] = {
        {200, {0, 67, 134}, {67, 67, 66}},
        {200.5, {0, 67, 134}, {67, 67, 67}},
        {198, {0, 66, 132}, {66, 66, 66}},
        {198.25, {0, 67, 133}, {67, 66, 66}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        auto menu = vx::VxSprite::create<VxUITabMenu>(nullptr, std::vector<vx::VxUITabMenu::Tab>{},
                                                      tabs({"a", "b", "c"}), nullptr, true);
        menu->distributeTabs(c.width);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_DOUBLE_EQ(menu->tabs()[i]->x, c.xs[i]) << i;
            EXPECT_DOUBLE_EQ(menu->tabs()[i]->get_width(), c.widths[i]) << i;
        }
    }
}

TEST_F(WidgetTest, ClickingTabsSwitchesPages) {
    auto menu = vx::VxSprite::create<VxUITabMenu>(nullptr, std::vector<vx::VxUITabMenu::Tab>{},
                                                  tabs({"One", "Two", "Lost"}));
    auto one = page("One"), two = page("Two");
    menu->addGroup(one);
    EXPECT_EQ(menu->get_selected_tab_id(), "Lost");  // the first tab by name
    EXPECT_FALSE(one->visible);
    menu->set_selected_tab_id("One");
    // A page added later does not move the selection, so it arrives hidden while "One" stays
    // shown.
    menu->addGroup(two);
    EXPECT_TRUE(one->visible);
    EXPECT_FALSE(two->visible);

    auto tabTwo = textTab(menu->getTab("Two"));
    ASSERT_TRUE(tabTwo);
    // One entry is enough to recognise these params when they come back with the click event.
    tabTwo->params = Dynamic::array({Dynamic(3)});
    click(*menu, tabTwo->x + 5, tabTwo->y + 5);
    EXPECT_EQ(menu->get_selected_tab_id(), "Two");
    EXPECT_TRUE(tabTwo->toggled);
    EXPECT_FALSE(textTab(menu->getTab("One"))->toggled);
    EXPECT_TRUE(two->visible);
    EXPECT_FALSE(one->visible);
    EXPECT_NE(std::find(screen->log.begin(), screen->log.end(), "tab_menu_click:Two"), screen->log.end());
    EXPECT_EQ(screen->lastParams.size(), 1);

    auto lost = menu->getTab("Lost");
    // No step follows the release below, so the switch must be complete by the time mouse(false)
    // returns.
    moveTo(lost->x + 5, lost->y + 5);  // no page of that name: all hidden, still selected
    step(*menu);
    mouse(true);
    step(*menu);
    mouse(false);
    EXPECT_EQ(menu->get_selected_tab_id(), "Lost");
    EXPECT_FALSE(one->visible);
    EXPECT_FALSE(two->visible);
    EXPECT_TRUE(screen->lastParams.isNull());

    // An index past the last tab clears the selection: -1 comes back and the id reads as empty.
    EXPECT_EQ(menu->set_selected_tab(9), -1);
    EXPECT_EQ(menu->get_selected_tab_id(), "");
    // With no name the index decides, and its fraction is dropped: 1.7 means tab 1, not tab 2.
    EXPECT_EQ(menu->getTab(std::nullopt, 1.7), menu->tabs()[1]);
    EXPECT_EQ(menu->getTab("none", 5), nullptr);

    menu->resize(300, 400);
    EXPECT_DOUBLE_EQ(menu->get_width(), 300);
    menu->destroy();
    menu->destroy();
}
