
/*
 * Checks a group of radios that keeps one selection, by clicking at screen positions and by
 * calling its setters. A selection is visible in several places that have to agree: the group's
 * index and id, the checked flag of each radio, and for clicks also the callback and the screen's
 * event log. The later tests replace ids, styles and images on a living group, and look into the
 * list inside it, which receives the paging settings from the constructor. Radios are reused
 * across updates, so their number, visibility and position depend on what was done to the group
 * before.
 */
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUIText.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUIRadioGroup;

TEST_F(WidgetTest, RadioGroupSelectsOneByClick) {
    std::vector<std::string> chosen;
    // There are three ids but two labels; the radio left without one shows its id in angle
    // brackets.
    auto g = vx::VxSprite::create<VxUIRadioGroup>(10, 10, std::vector<std::string>{"a", "b", "c"},
                                                  std::vector<std::string>{"Alpha", "Beta"},
                                                  [&](const std::string& id) { chosen.push_back(id); });
    ASSERT_EQ(g->get_numRadios(), 3);
    EXPECT_EQ(g->getRadios()[2]->get_text(), "<c>");
    // The group starts at y 10 and radios are 25 apart, so the second is at 35 and the click at y
    // 40 falls inside it.
    EXPECT_DOUBLE_EQ(g->getRadios()[1]->y, 35);

    click(*g, 15, 40);  // radio b
    EXPECT_EQ(g->get_selectedIndex(), 1);
    EXPECT_EQ(g->get_selectedId(), "b");
    EXPECT_TRUE(g->getRadios()[1]->checked);
    EXPECT_FALSE(g->getRadios()[0]->checked);
    // A check box would switch off on a second click. A radio has to stay on, yet the choice is
    // still reported a second time.
    click(*g, 15, 40);  // again: stays selected, reports again
    EXPECT_TRUE(g->getRadios()[1]->checked);
    EXPECT_EQ(chosen, (std::vector<std::string>{"b", "b"}));
    EXPECT_EQ(std::count(screen->log.begin(), screen->log.end(), "click_radio_group:b"), 2);
    // Radios are check boxes underneath. Their own click events must not reach the screen beside
    // the group's, so entries starting with that name are counted and none may be found.
    EXPECT_EQ(std::count_if(screen->log.begin(), screen->log.end(),
                            [](const std::string& e) { return e.rfind("click_check_box", 0) == 0; }),
              0);

    g->set_clickable(false);
    // This point lies on the first radio; were the click taken, the index would become 0.
    click(*g, 15, 15);
    EXPECT_EQ(g->get_selectedIndex(), 1);
}

TEST_F(WidgetTest, RadioGroupSelectionSetters) {
    // The id "x" is used twice on purpose, to show what selecting by a duplicate id does.
    auto g = vx::VxSprite::create<VxUIRadioGroup>(0, 0, std::vector<std::string>{"x", "y", "x"},
                                                  std::vector<std::string>{"One", "Two", "Three"});
    // An index past the last radio clears the selection: the index becomes -1, there is no id, and
    // no radio stays checked.
    EXPECT_EQ(g->set_selectedIndex(5), -1);
    EXPECT_EQ(g->get_selectedId(), std::nullopt);
    for (const auto& r : g->getRadios()) EXPECT_FALSE(r->checked);
    // Every radio with the id is checked, and the index ends on the last match, 2 rather than 0.
    EXPECT_EQ(g->set_selectedId("x"), "x");
    EXPECT_EQ(g->get_selectedIndex(), 2);
    EXPECT_TRUE(g->getRadios()[0]->checked);
    EXPECT_TRUE(g->getRadios()[2]->checked);
    EXPECT_EQ(g->set_selectedLabel("Two"), "Two");
    EXPECT_EQ(g->get_selectedIndex(), 1);
    EXPECT_EQ(g->set_selectedId("nope"), std::nullopt);

    // Going from three ids to one hides the surplus radios instead of removing them, so the count
    // of radios is not the count of ids.
    g->updateRadios({"p"}, {"Only"});
    EXPECT_EQ(g->get_numRadios(), 3);  // kept for reuse
    EXPECT_TRUE(g->getIsVisible(0));
    EXPECT_FALSE(g->getIsVisible(1));
    EXPECT_FALSE(g->getIsVisible(2));
    // Only an index beyond the radios themselves is refused: 4 fails with three radios, while 2
    // still works below.
    EXPECT_FALSE(g->updateId(4, "z"));
    // A radio kept past the ids still takes a new id or label.
    EXPECT_TRUE(g->updateId(2, "r"));
    EXPECT_EQ(g->getId(2), "r");
    EXPECT_TRUE(g->updateLabel(1, "Mid"));
    EXPECT_EQ(g->getLabel(1), "Mid");
}

TEST_F(WidgetTest, RadioGroupDisabledRadioTakesTheInactiveStyle) {
    auto g = vx::VxSprite::create<VxUIRadioGroup>(0, 0, std::vector<std::string>{"a", "b"},
                                                  std::vector<std::string>{"A", "B"});
    // The inactive style differs by its label colour, which the second radio must show once it is
    // switched off.
    g->set_inactiveStyle(std::make_shared<vx::CheckStyle>(std::nullopt, std::nullopt, std::nullopt, 0x808080));
    g->setRadioActive(1, false);
    EXPECT_FALSE(g->getRadios()[1]->active);
    EXPECT_EQ(g->getRadios()[1]->getLabel()->color, 0x808080u);
    auto scroll = g->setLineScroll(1);
    EXPECT_DOUBLE_EQ(scroll->x(), 1);
    g->destroy();
    g->destroy();
}

TEST_F(WidgetTest, RadioGroupHandsItsPagingButtonsToTheList) {
    auto prev = vx::VxSprite::create<vx::VxUIButton>(0, 0, std::string("up"));
    auto prevOffset = vx::VxPoint::get(7, 3), nextOffset = vx::VxPoint::get(0, 50);
    // The previous button comes last and no next button follows, so the list has to keep the one
    // and make the other.
    auto g = vx::VxSprite::create<VxUIRadioGroup>(0, 0, std::vector<std::string>{"a", "b"}, std::vector<std::string>{},
                                                  nullptr, 25, 100, 20, 100, "<X> left", prevOffset, nextOffset,
                                                  prev);
    const auto& list = g->list();
    EXPECT_EQ(list->prevButton, prev);
    ASSERT_NE(list->nextButton, nullptr) << "a missing button is made by the list";
    EXPECT_EQ(list->prevButtonOffset, prevOffset);
    EXPECT_DOUBLE_EQ(list->nextButtonOffset->y(), 50);
    EXPECT_EQ(list->moreString, "<X> left");
}

TEST_F(WidgetTest, RadioGroupTakesImagesAsIdsOrSprites) {
    auto g = vx::VxSprite::create<VxUIRadioGroup>(0, 0, std::vector<std::string>{"a", "b"});
    auto box = vx::VxSprite::create<vx::VxSprite>();
    // The sizes 22 and 6 differ from each other and from the default image's 11, so a frame width
    // tells which image a radio has.
    box->makeGraphic(22, 22, 0xFFFF0000, false, "big-box");
    auto dot = vx::VxSprite::create<vx::VxSprite>();
    dot->makeGraphic(6, 6, 0xFF0000FF, false, "small-dot");
    g->loadGraphics(box, dot);
    for (const auto& radio : g->getRadios()) {
        EXPECT_EQ(radio->box->frameWidth, 22) << "the sprite's graphic is the box";
        EXPECT_EQ(radio->mark->frameWidth, 6);
    }
    g->loadGraphics();
    EXPECT_EQ(g->getRadios()[0]->box->frameWidth, 11) << "none: the default radio image";
}

TEST_F(WidgetTest, RadioGroupLaysOutFromTheFirstRadio) {
    auto g = vx::VxSprite::create<VxUIRadioGroup>(10, 10, std::vector<std::string>{"a", "b", "c"});
    // The first radio is moved by hand away from the group's origin. The next layout starts from
    // where it stands, not from 10, and puts the others at 60 + 25 = 85 and 110.
    g->getRadios()[0]->set_x(40);
    g->getRadios()[0]->set_y(60);
    g->updateRadios({"a", "b", "c"}, {});
    EXPECT_DOUBLE_EQ(g->getRadios()[0]->x, 40);
    EXPECT_DOUBLE_EQ(g->getRadios()[1]->x, 40);
    EXPECT_DOUBLE_EQ(g->getRadios()[1]->y, 85);
    EXPECT_DOUBLE_EQ(g->getRadios()[2]->y, 110);
}

// A radio is made as a plain check box, then takes the radio images: its click area was
// measured on the check box image.
TEST_F(WidgetTest, RadioIsMadeAsACheckBoxThenTakesTheRadioImages) {
    // The file has to exist before the group is built, because the radios load it while being
    // made. Its side of 16 differs from the radio image's 11, so the sizes below show which image
    // was measured.
    writePng("vx/vx-ui/img/check_box.png", *platform::BitmapData::create(16, 16, true, 0xFFFFFFFF));
    auto g = vx::VxSprite::create<VxUIRadioGroup>(0, 0, std::vector<std::string>{"a", "b"});
    for (const auto& radio : g->getRadios()) {
        EXPECT_EQ(radio->box->frameHeight, 11);
        // The sum starts from the check box's 16; measured on the radio image it would be 11 + 2 +
        // 100 = 113.
        EXPECT_DOUBLE_EQ(radio->max_width, 16 + 2 + 100);
        EXPECT_DOUBLE_EQ(radio->button->get_height(), 16);
    }
}
