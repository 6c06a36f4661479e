// The drop-down menu opening down and up, choosing by click, and its data changes.

#include "engine/core/VxG.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIDropDownHeader.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUIDropDownMenu;
using Dir = vx::VxUIDropDownMenuDropDirection;

namespace {

// With the flag true the ids are the positions "0", "1", "2"; without it the label itself is the
// id.
VxUIDropDownMenu::Data fruit() { return VxUIDropDownMenu::makeStrIdLabelArray({"apple", "pear", "plum"}, true); }

}  // namespace

TEST_F(WidgetTest, DropDownOpensDownAndChoosesByClick) {
    std::vector<std::string> picked;
    auto menu = vx::VxSprite::create<VxUIDropDownMenu>(20, 20, fruit(),
                                                       [&](const std::string& n) { picked.push_back(n); });
    EXPECT_EQ(menu->get_selectedId(), "0");
    EXPECT_EQ(menu->header->text->text, "apple");
    EXPECT_FALSE(menu->isOpen());
    EXPECT_FALSE(menu->dropsUp());

    click(*menu, 30, 25);  // on the header's text: opens
    ASSERT_TRUE(menu->isOpen());
    // The header starts at 20 and is 20 high, so the panel begins at 40. The items are 20 high
    // too, which puts the third at 40 + 2 * 20 = 80.
    EXPECT_DOUBLE_EQ(menu->dropPanel->y, 40);
    EXPECT_DOUBLE_EQ(menu->list[2]->y, 80);
    EXPECT_TRUE(menu->list[2]->visible);

    click(*menu, 40, 85);  // on "plum"
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(menu->get_selectedId(), "2");
    EXPECT_EQ(menu->get_selectedLabel(), "plum");
    EXPECT_EQ(menu->header->text->text, "plum");
    EXPECT_EQ(picked, std::vector<std::string>{"2"});  // the name, not the label
    EXPECT_EQ(screen->log.back(), "click_dropdown:2");

    click(*menu, 30, 25);
    EXPECT_TRUE(menu->isOpen());
    // A click away from the menu reaches it all the same and closes the list; the callback is not
    // run.
    click(*menu, 400, 300);  // elsewhere: closes without choosing
    EXPECT_FALSE(menu->isOpen());
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(WidgetTest, DropDownNearTheBottomOpensUp) {
    // y + (3 items + 1) x 20 > 360: up. Exactly 360 still opens down.
    auto low = vx::VxSprite::create<VxUIDropDownMenu>(20, 290, fruit());
    // 290 + 4 * 20 = 370 passes the limit, while 280 below lands on 360 exactly.
    EXPECT_TRUE(low->dropsUp());
    // Opening up, the panel's lower edge touches the top of the header.
    EXPECT_DOUBLE_EQ(low->dropPanel->y + low->dropPanel->get_height(), low->header->background->y);
    auto edge = vx::VxSprite::create<VxUIDropDownMenu>(20, 280, fruit());
    EXPECT_FALSE(edge->dropsUp());

    click(*low, 30, 295);
    ASSERT_TRUE(low->isOpen());
    click(*low, 40, 235);  // item 0 sits at 290 - 60
    // "apple" was selected from the start: choosing the current item again must still close the
    // list.
    EXPECT_EQ(low->get_selectedLabel(), "apple");
    EXPECT_FALSE(low->isOpen());
    // Setting a direction overrides the automatic choice and moves the panel at once, to 290 + 20
    // = 310, although the list doesn't fit below.
    low->set_dropDirection(Dir::Down);
    EXPECT_DOUBLE_EQ(low->dropPanel->y, 310);
}

TEST_F(WidgetTest, DropDownSelectionAndData) {
    auto menu = vx::VxSprite::create<VxUIDropDownMenu>(0, 0, VxUIDropDownMenu::makeStrIdLabelArray({"a", "b", "b"}));
    EXPECT_EQ(menu->list[1]->name, "b");
    // Overwrites the header by hand as a probe: a refresh would bring "a" back.
    menu->header->text->set_text("other");
    menu->set_selectedId("a");  // the current id: no refresh
    EXPECT_EQ(menu->header->text->text, "other");
    // No match changes nothing, yet the setters hand back what they were given.
    EXPECT_EQ(menu->set_selectedId("zzz"), "zzz");
    EXPECT_EQ(menu->get_selectedId(), "a");
    EXPECT_EQ(menu->set_selectedLabel("nope"), "nope");
    EXPECT_EQ(menu->get_selectedLabel(), "a");
    menu->set_selectedLabel("b");
    EXPECT_EQ(menu->get_selectedId(), "b");
    // An index past either end gives null.
    EXPECT_EQ(menu->getBtnByIndex(7), nullptr);
    EXPECT_EQ(menu->getBtnByIndex(-1), nullptr);

    menu->setData(VxUIDropDownMenu::makeStrIdLabelArray({"x"}));
    EXPECT_EQ(menu->list.size(), 1u);
    // The old choice is not in the new data, so the first item becomes the selection.
    EXPECT_EQ(menu->get_selectedLabel(), "x");
    EXPECT_DOUBLE_EQ(menu->dropPanel->get_height(), 20);
    menu->setData(VxUIDropDownMenu::makeStrIdLabelArray({"x", "y", "z", "w"}));
    EXPECT_EQ(menu->list.size(), 4u);
    // Items added while the list is closed must start hidden.
    EXPECT_FALSE(menu->list[3]->visible);

    // Empty lists are guarded: no item, nothing selected, clicks on missing items ignored.
    menu->setData({});
    EXPECT_TRUE(menu->list.empty());
    EXPECT_EQ(menu->get_selectedId(), "");
    menu->onClickItem(0);
    auto empty = vx::VxSprite::create<VxUIDropDownMenu>(0, 0, VxUIDropDownMenu::Data{});
    EXPECT_EQ(empty->get_selectedId(), "");
    // Opening works even without items, so code that handles an open list must cope with an empty
    // one.
    empty->onDropdown();
    EXPECT_TRUE(empty->isOpen());
    empty->destroy();
    empty->destroy();
}

TEST_F(WidgetTest, SelectingNothingOnAListWithItemsKeepsTheChoice) {
    auto menu = vx::VxSprite::create<VxUIDropDownMenu>(0, 0, fruit());
    menu->set_selectedId("1");
    // No item matches, so the id and label keep their old values, but the header is blanked. After
    // this call the header no longer tells what is selected.
    menu->selectSomething("", "");
    EXPECT_EQ(menu->get_selectedId(), "1");
    EXPECT_EQ(menu->get_selectedLabel(), "pear");
    EXPECT_EQ(menu->header->text->text, "") << "only the header's text follows";
}

TEST(DropDownDirection, NamesFindTheirValues) {
    for (auto [name, value] : {std::pair{"Automatic", Dir::Automatic}, {"Down", Dir::Down}, {"Up", Dir::Up}}) {
        EXPECT_EQ(vx::enumFromName<Dir>(name), value);
        // The text form carries the type's name in front, while enumFromName takes the bare name.
        EXPECT_EQ(vx::enumToString(value), std::string("VxUIDropDownMenuDropDirection.") + name);
    }
    // Fixes the numeric order as well as the names, so moving an enumerator would fail here.
    EXPECT_EQ(static_cast<int>(Dir::Up), 2);
    // Names are matched with their case; an unknown one throws instead of falling back to a
    // default.
    EXPECT_THROW(vx::enumFromName<Dir>("up"), std::invalid_argument);
}

TEST_F(WidgetTest, HidingAnOpenDropDownLeavesItsListAsItWas) {
    auto menu = vx::VxSprite::create<VxUIDropDownMenu>(0, 0, fruit());
    menu->showList(true);
    menu->set_visible(false);
    EXPECT_FALSE(menu->header->visible);
    // Hiding the menu leaves the panel's own flag set, which is why the list is still open when
    // the menu is shown again.
    EXPECT_TRUE(menu->dropPanel->visible);
    menu->set_visible(true);
    EXPECT_TRUE(menu->isOpen());
}
