/*
 * Drives the debugger's completion list as a user would: candidates are shown, a filter narrows
 * and ranks them, and keys sent to the stage move the selection, accept it or dismiss the list.
 * The fixture supplies the stage and counts the calls of the list's closed callback in
 * closedCount, while the completed callback is set by the tests that accept an item. The last test
 * feeds the list with the names registered in the console.
 */
#include <gtest/gtest.h>

#include "DebugStage.h"
#include "engine/debug/completion/CompletionList.h"
#include "engine/debug/console/ConsoleUtil.h"
#include "engine/game/VxGame.h"
#include "engine/game/VxState.h"

using vx::debug::CompletionList;
using Items = std::vector<std::string>;

namespace {

class CompletionListTest : public debugTest::DebugStage {
protected:
    // The list is held by the stage as well as by the caller. Its callback captures the fixture,
    // so the list must not be closed after the fixture is gone.
    std::shared_ptr<CompletionList> makeList(int rows) {
        auto list = std::make_shared<CompletionList>(rows, stage.get());
        stage->addChild(list);
        list->closed = [this] { ++closedCount; };
        return list;
    }
    void key(int code) { stage->sendKey(true, code, 0); }
    int closedCount = 0;
};

TEST_F(CompletionListTest, FiltersByContainmentAndRanksByPrefix) {
    struct Case {
        Items candidates;
        std::string filter;
        Items expected;
    } cases[] = {
        {{"alpha", "_beta", "betamax", "ab"}, "b", {"betamax", "_beta", "ab"}},
        {{"pineapple", "Apple"}, "app", {"Apple", "pineapple"}},
        {{"x", "y"}, "", {"x", "y"}},
    };
    // One list serves all cases, so each show must replace the candidates of the case before. For
    // "b", betamax starts with it, _beta does so after its underscore, and ab merely contains it;
    // case is ignored.
    auto list = makeList(4);
    for (const Case& c : cases) {
        list->show(0, c.candidates);
        list->set_filter(c.filter);
        EXPECT_EQ(list->items(), c.expected) << c.filter;
    }
    // The result is a rank, not a position: two underscores are skipped here and it is still 1,
    // while a direct match gives 0.
    EXPECT_EQ(CompletionList::startsWithExt("__name", "na"), 1);
    EXPECT_EQ(CompletionList::startsWithExt("Name", "na"), 0);
}

TEST_F(CompletionListTest, AFilterMatchingNothingCloses) {
    auto list = makeList(4);
    list->show(10, {"alpha", "beta"});
    list->set_filter(std::string("zzz"));
    EXPECT_FALSE(list->visible());
    EXPECT_EQ(closedCount, 1);
    // A list shown with no candidates closes at once; closing it again ends (no loop).
    list->show(10, {});
    EXPECT_FALSE(list->visible());
    EXPECT_EQ(closedCount, 2);
    // Closing a list that is already hidden still calls closed.
    list->close();
    EXPECT_EQ(closedCount, 3);
}

TEST_F(CompletionListTest, ArrowKeysScrollTheWindowAndEnterCompletes) {
    auto list = makeList(4);
    std::optional<std::string> accepted;
    list->completed = [&](const std::optional<std::string>& item) { accepted = item; };
    Items items;
    for (int i = 0; i < 10; ++i) items.push_back("item" + std::to_string(i));
    list->show(0, items);
    key(38);  // up at the top stays
    EXPECT_EQ(list->selectedIndex, 0);
    for (int i = 0; i < 5; ++i) key(40);
    EXPECT_EQ(list->selectedIndex, 5);
    // The window of four rows moves only as far as needed: three presses reach its last row, the
    // other two shift it from 0-3 to 2-5.
    EXPECT_EQ(list->lowerVisibleIndex, 2);
    EXPECT_EQ(list->upperVisibleIndex, 5);
    // Entries are the rows on screen, not the items, so row 0 now shows item 2 and row 3 the
    // selected item 5.
    EXPECT_EQ(list->entries()[0]->label()->text(), "item2");
    EXPECT_TRUE(list->entries()[3]->selected());
    // The handle is rows / items of the bar, placed by the first visible row.
    EXPECT_DOUBLE_EQ(list->scrollBar()->handle()->height(), 80.0 * 4 / 10);
    EXPECT_DOUBLE_EQ(list->scrollBar()->handle()->y(), 80.0 * 2 / 10);
    key(13);
    EXPECT_EQ(accepted, "item5");
    EXPECT_FALSE(list->visible());
    key(40);  // hidden: keys are ignored
    // The index went from 5 back to 0 when the list closed, and the ignored key did not move it to
    // 1.
    EXPECT_EQ(list->selectedIndex, 0);
}

TEST_F(CompletionListTest, LongItemsAreCutAtTheRow) {
    auto list = makeList(2);
    list->show(0, {std::string(80, 'W')});
    EXPECT_DOUBLE_EQ(list->entries()[0]->label()->width(), 150);
}

TEST_F(CompletionListTest, KeyListenerEndsWithTheList) {
    {
        auto list = makeList(2);
        // The stage holds the other reference, so without this call the list would outlive the
        // block and keep its listener.
        stage->removeChild(list.get());
    }
    EXPECT_FALSE(stage->hasEventListener("keyDown"));
    key(40);
}

TEST_F(CompletionListTest, ListensToTheGamesStageByDefault) {
    auto game = vx::VxGame::make(
        *stage, 0, 0, [] { return std::make_shared<vx::VxState>(); }, 1, 60, 60, true);
    stage->addChild(game);
    // No stage is passed and the list is never added to one, so Escape can reach it only through
    // the game's stage.
    auto list = std::make_shared<CompletionList>(2);
    list->closed = [this] { ++closedCount; };
    list->show(0, {"alpha", "beta"});
    key(27);
    EXPECT_FALSE(list->visible()) << "Escape reached it";
    EXPECT_EQ(closedCount, 1);
}

TEST_F(CompletionListTest, CompletesTheConsolesNames) {
    vx::debug::ConsoleUtil::init();
    for (const char* alias : {"stage", "playState", "player", "_plugins"})
        vx::debug::ConsoleUtil::registerObject(alias, platform::Dynamic::record());
    auto list = makeList(4);
    std::optional<std::string> accepted;
    list->completed = [&](const std::optional<std::string>& item) { accepted = item; };
    list->show(0, vx::debug::ConsoleUtil::sortFields(vx::debug::ConsoleUtil::interp->getGlobals()));
    list->set_filter(std::string("pl"));
    // Names sort without regard to case, which puts player before playState, and those with an
    // underscore come last.
    EXPECT_EQ(list->items(), (Items{"player", "playState", "_plugins"}));
    key(40);
    key(13);
    EXPECT_EQ(accepted, "playState");
    // The console's state is static and the fixture does not clear it, so it would carry over into
    // later tests.
    vx::debug::ConsoleUtil::reset();
}

}  // namespace
