
/*
 * Exercises a paged list of grey boxes by building it at sizes that hold some, all or none of
 * them, then moving its scroll index by clicks, by the setter or by calling its click handler.
 * Each step is judged from the outside: which boxes are visible and where, how many are counted
 * before and after the page, and what the paging buttons say. The boxes are shared pointers, so a
 * test that keeps its own vector sees the very sprites the list moves and hides.
 */
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUIText.h"
#include "tests/engine_ui_widgets/WidgetFixture.h"

using vx::VxUIList;

namespace {

std::vector<VxUIList::Member> boxes(int n, int w, int h) {
    std::vector<VxUIList::Member> out;
    for (int i = 0; i < n; ++i) {
        auto s = vx::VxSprite::create<vx::VxUISprite>();
        s->makeGraphic(w, h, 0xFF808080);
        out.push_back(s);
    }
    return out;
}

// The label text of a list's text-label button.
std::string labelOf(const VxUIList::Button& button) {
    // The list holds its buttons by a base type, so the label is reached by a cast that gives null
    // for a button without one. The fallback text then makes a failed comparison readable instead
    // of crashing the test.
    auto* labelled = dynamic_cast<vx::ILabeled*>(button.get());
    return labelled && labelled->getLabel() ? labelled->getLabel()->text : "(no label)";
}

}  // namespace

TEST_F(WidgetTest, ListPagesARowWithItsMoreButtons) {
    auto items = boxes(5, 30, 10);
    auto list = vx::VxSprite::create<VxUIList>(10, 50, items, 100, 0, "<X> more...", VxUIList::STACK_HORIZONTAL, 5);
    // Boxes 30 wide with a gap of 5, starting at the list's x of 10, land at 10, 45 and 80. The
    // three take 3 * 30 + 2 * 5 = 100, exactly the width given, so the fourth is paged away.
    const double xs[3] = {10, 45, 80};
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(items[size_t(i)]->visible) << i;
        EXPECT_DOUBLE_EQ(items[size_t(i)]->x, xs[i]) << i;
    }
    EXPECT_FALSE(items[3]->visible);
    EXPECT_EQ(list->amountPrevious, 0);
    EXPECT_EQ(list->amountNext, 2);
    EXPECT_TRUE(list->hasThis(list->nextButton.get()));
    EXPECT_FALSE(list->hasThis(list->prevButton.get()));
    EXPECT_EQ(labelOf(list->nextButton), "2 more...");

    // A click on the next button (right of the list's width) scrolls by one.
    auto next = list->nextButton;
    click(*list, next->x + 2, next->y + 2);
    EXPECT_EQ(list->scrollIndex, 1);
    EXPECT_FALSE(items[0]->visible);
    // A box scrolled off the front is expected at x 0, not at the list's left edge of 10.
    EXPECT_DOUBLE_EQ(items[0]->x, 0);
    EXPECT_TRUE(items[3]->visible);
    EXPECT_EQ(list->amountPrevious, 1);
    EXPECT_EQ(list->amountNext, 1);
    EXPECT_TRUE(list->hasThis(list->prevButton.get()));
    EXPECT_EQ(labelOf(list->prevButton), "1 more...");

    auto prev = list->prevButton;
    click(*list, prev->x + 2, prev->y + 2);
    EXPECT_EQ(list->scrollIndex, 0);

    // Showing the list again must not spread visibility to boxes outside the current page.
    list->set_visible(false);
    list->set_visible(true);
    EXPECT_FALSE(items[4]->visible);  // still paged away
}

TEST_F(WidgetTest, ListWithoutALimitShowsAllAndMarkersAreAllFilled) {
    auto items = boxes(4, 20, 20);
    // A width and height of 0 mean no limit here, so the fourth box sits at 3 * 20 = 60.
    auto list = vx::VxSprite::create<VxUIList>(0, 0, items, 0, 0, "<X> of <X>");
    for (const auto& item : items) EXPECT_TRUE(item->visible);
    EXPECT_DOUBLE_EQ(items[3]->y, 60);
    EXPECT_EQ(list->getMoreString(3), "3 of 3");

    auto tight = vx::VxSprite::create<VxUIList>(0, 0, boxes(3, 20, 20), 0, 10);
    EXPECT_EQ(tight->amountNext, 2);  // nothing fits
    // The index is the owner's to keep in range: past the end nothing is shown.
    auto wide = vx::VxSprite::create<VxUIList>(0, 0, boxes(3, 20, 20), 0, 100);
    wide->set_scrollIndex(3);
    EXPECT_EQ(wide->scrollIndex, 3);
    EXPECT_EQ(wide->amountPrevious, 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE((*wide->get_members())[size_t(i)]->visible) << i;
    // Even with the index past the last box the previous button stays in the list, so there is a
    // way back.
    EXPECT_TRUE(wide->hasThis(wide->prevButton.get()));
    EXPECT_EQ(labelOf(wide->prevButton), "3 more...");
    auto empty = vx::VxSprite::create<VxUIList>(0, 0, std::vector<VxUIList::Member>{}, 50, 50);
    // The argument is the step added to the scroll index, and an empty list takes it too: 0
    // becomes 1.
    empty->onClick(1);
    EXPECT_EQ(empty->scrollIndex, 1);
    EXPECT_EQ(empty->amountNext, 0);  // no widget is hidden after the end
    tight->destroy();
    tight->destroy();
}

TEST_F(WidgetTest, ListTakesSpriteLabelButtonsForItsScrolling) {
    auto items = boxes(3, 20, 20);
    auto arrow = vx::VxSprite::create<vx::VxSprite>();
    arrow->makeGraphic(10, 10);
    auto next = vx::VxSprite::create<vx::VxUISpriteButton>(0, 0, arrow);
    next->loadGraphicsUpOverDown(vx::VxUIAssets::IMG_BUTTON_ARROW_DOWN);
    // A height of 25 holds one box of 20, which leaves 2 after it. Only the next button is
    // supplied; the list makes the previous one itself, and its label is read below.
    auto list = vx::VxSprite::create<VxUIList>(0, 0, items, 0, 25, "<X> more...", VxUIList::STACK_VERTICAL, 0,
                                               nullptr, nullptr, nullptr, next);
    EXPECT_EQ(list->nextButton, next);
    EXPECT_TRUE(list->hasThis(next.get()));
    EXPECT_EQ(list->amountNext, 2);
    click(*list, next->x + 2, next->y + 2);
    EXPECT_EQ(list->scrollIndex, 1) << "its release scrolls the list";
    EXPECT_EQ(labelOf(list->prevButton), "1 more...");
}
