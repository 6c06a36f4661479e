// The UI screen base on a running game: its root layout, the event bus, variables,
// texts, rebuilds after a resize and the cursor around sub-screens.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Trace.h"
#include "engine/ui/cursor/VxUICursor.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/state/VxUIState.h"
#include "engine/ui/state/VxUISubState.h"
#include "engine/ui/tooltip/VxUITooltipManager.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Factory.h"
#include "tests/engine_addons/TransitionFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using platform::Dynamic;
using vx::VxG;
using vx::VxUI;

// A UI screen that logs the events and sub-screen openings it sees.
class RecordingScreen : public vx::VxUIState {
public:
    using VxUIState::VxUIState;
    // The base handler isn't called, so a test sees the events that arrive here and nothing the
    // base might do with them. An event adds to both lists, but openSubState adds to log alone, so
    // after an opening the same index no longer means the same event in the two lists.
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender, const Dynamic&,
                  const Dynamic&) override {
        log.push_back(name);
        senders.push_back(sender);
    }
    Dynamic getRequest(const std::string& name, const std::shared_ptr<platform::Object>&, const Dynamic&,
                       const Dynamic&) override {
        // The prefix makes an answered request distinguishable from the null value that comes back
        // when no UI screen is the leaf.
        return Dynamic("answer to " + name);
    }
    void openSubState(std::shared_ptr<vx::VxSubState> sub) override {
        // Logged before forwarding, so the entry's place in log shows what had already happened
        // when the opening was requested, for example finish_load before a transition.
        log.push_back("open");
        VxUIState::openSubState(std::move(sub));
    }
    std::vector<std::string> log;
    std::vector<std::shared_ptr<platform::Object>> senders;
};

// A sized widget.
class Widget : public vx::VxSprite, public vx::IVxUIWidget {
public:
    Widget() { makeGraphic(10, 10); }
};

// A tongue that answers "<context>:<flag>".
class Tongue : public vx::IFireTongue {
public:
    // The bool parameter is ignored. Flag "title" in context "menu" gives "menu:title", which
    // neither the bare flag nor the "flag@context" fallback used below could produce.
    std::string get(const std::string& flag, const std::string& context, bool) override { return context + ":" + flag; }
    std::string getFont(const std::string& font) override { return font; }
    int getFontSize(const std::string&, int size) override { return size; }
    std::string locale() const override { return "en-US"; }
};

// Whether the screen's member list holds `member`.
template <class T>
bool holds(const vx::VxState& screen, const std::shared_ptr<T>& member) {
    // A screen without a member list counts as holding nothing, so callers need no check of their
    // own.
    if (!screen.members) return false;
    // Members are compared by address, so T may be a derived type of what the list stores and no
    // cast is needed.
    for (const auto& m : *screen.members)
        if (m.get() == member.get()) return true;
    return false;
}

// An asset tree of the test's own, dropped however the test ends.
struct OwnAssets {
    // Declared before root, because members are initialised in declaration order and root is bound
    // to a path that temp owns.
    const vx::test::TempFolder temp;
    const std::filesystem::path& root = temp.path();
    explicit OwnAssets(const std::string& name) : temp(name) {
        // An output file stream doesn't create folders, so the layout folder has to exist before a
        // test writes a document into it.
        std::filesystem::create_directories(root / "assets/xml");
        platform::Assets::setBaseFolder(root);
    }
    // A destructor body runs before the members are destroyed, so Assets is reset while the
    // temporary folder object still exists.
    ~OwnAssets() { platform::Assets::reset(); }
};

class UIStateTest : public ::testing::Test {
protected:
    // These three settings outlive a single test. The trace handlers installed below capture local
    // variables by reference, so one left in place would write to a vector that is gone. This runs
    // after the test body has ended but before the driver and stage members are destroyed.
    void TearDown() override {
        vx::VxUIState::static_tongue = nullptr;
        vx::VxUILayoutText::screenTongue() = nullptr;
        vx::traceFunction() = vx::standardTrace;
    }
    // Runs one frame after starting, by which time the screen has its root layout and has logged
    // finish_load. A null `in` means no transition, so the screen itself is then the leaf; with a
    // fade, its sub-screen is still open on return.
    std::shared_ptr<RecordingScreen> begin(vx::TransitionData::Ptr in = nullptr) {
        auto screen = std::make_shared<RecordingScreen>(std::move(in));
        driver.start(*stage, screen);
        driver.frame();
        return screen;
    }

    // Declared before the driver, so it is destroyed after it.
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(320, 240);
    vxtest::GameDriver driver;
};

TEST_F(UIStateTest, FinishLoadArrivesOnceBeforeTheInTransition) {
    auto screen = begin(vxtest::fade(0.2));
    // The whole log is compared, so a second finish_load or the reverse order would fail as well.
    EXPECT_EQ(screen->log, (std::vector<std::string>{"finish_load", "open"}));
    ASSERT_NE(screen->ui(), nullptr);
    EXPECT_EQ(screen->senders.front(), screen->ui()) << "sent by the root layout";
    EXPECT_TRUE(holds(*screen, screen->ui()));
    ASSERT_NE(screen->tooltips, nullptr);
    EXPECT_EQ(screen->tooltips->owner(), screen);
    EXPECT_EQ(screen->cursor, nullptr) << "no cursor unless asked for";
}

TEST_F(UIStateTest, EventsReachOnlyALeafThatIsAUIScreen) {
    // The 0.1 s fade is still running after the single frame of begin(), which gives the first
    // half of the test a leaf that is no UI screen.
    auto screen = begin(vxtest::fade(0.1));
    screen->log.clear();
    auto button = vx::VxSprite::create<Widget>();
    VxUI::event("click_button", button, Dynamic(), Dynamic());
    EXPECT_TRUE(screen->log.empty()) << "the transition sub-screen is the leaf";
    EXPECT_TRUE(VxUI::request("ui_get:x", button, Dynamic(), Dynamic()).isNull());
    // Twenty frames see the fade through. The assertion that follows guards the rest of the test,
    // which needs the screen itself to be the leaf.
    driver.frames(20);
    ASSERT_EQ(screen->subState, nullptr);
    VxUI::event("click_button", button, Dynamic(), Dynamic());
    EXPECT_EQ(screen->log, std::vector<std::string>{"click_button"});
    EXPECT_EQ(screen->senders.back(), button);
    EXPECT_EQ(VxUI::request("ui_get:x", button, Dynamic(), Dynamic()).asString(), "answer to ui_get:x");
    EXPECT_TRUE(screen->ui()->get_isRoot());

    // Forcing focus off for the same widget leaves the root layout with no focus at all, not with
    // a previous holder.
    VxUI::forceFocus(true, button);
    EXPECT_EQ(screen->ui()->get_focus(), button);
    VxUI::forceFocus(false, button);
    EXPECT_EQ(screen->ui()->get_focus(), nullptr);

    // This logs "open" through the override. The click sent afterwards must leave that entry last,
    // which is how the test shows that it was dropped.
    screen->openSubState(std::make_shared<vx::VxSubState>());
    driver.frame();
    VxUI::event("click_button", button, Dynamic(), Dynamic());
    EXPECT_EQ(screen->log.back(), "open") << "a plain sub-screen drops the event";
    // The same layout was root a few lines earlier: the answer depends on whether its screen is
    // the current leaf, not on the layout alone.
    EXPECT_FALSE(screen->ui()->get_isRoot());
}

TEST_F(UIStateTest, ChildLayoutsForwardEventsToTheirOwner) {
    auto screen = begin();
    // Drops the finish_load entry from begin(), so the log below holds just what this test sends.
    screen->log.clear();
    auto child = screen->ui()->createUI();
    screen->ui()->addAsset(child, "page");
    auto grandchild = child->createUI();
    child->addAsset(grandchild, "inner");
    // The event is handed straight to the root layout instead of going through the leaf screen. It
    // travels down to "page" and "inner", and each of the three reports it to the screen, giving
    // three entries.
    screen->ui()->getEvent("post_load", screen->ui(), Dynamic(), Dynamic());
    EXPECT_EQ(screen->log, (std::vector<std::string>{"post_load", "post_load", "post_load"}))
        << "the root and each nested layout pass it on to the screen";
    // A request made on a nested layout climbs the other way, through its owner to the screen's
    // getRequest, and the answer comes back unchanged.
    EXPECT_EQ(child->getRequest("ui_get:thing", child, Dynamic(), Dynamic()).asString(), "answer to ui_get:thing");
}

TEST_F(UIStateTest, VariablesSetBeforeCreateReachTheRootLayout) {
    auto screen = std::make_shared<RecordingScreen>();
    // There is no root layout yet, so the screen has to keep the value until its create step
    // builds one.
    screen->setUIVariable("level", "3");
    driver.start(*stage, screen);
    driver.frame();
    EXPECT_EQ(screen->ui()->getVariable("level"), "3");
    // With a layout in place the value goes through to it at once, without another frame.
    screen->setUIVariable("level", "4");
    EXPECT_EQ(screen->ui()->getVariable("level"), "4");
    auto next = screen->createUI();
    EXPECT_EQ(next->getVariable("level"), std::nullopt) << "the early variables were handed over once";

    // This screen isn't started; createUI works on it all the same, so the early variables can be
    // checked without a running state.
    auto dropped = std::make_shared<RecordingScreen>();
    dropped->setUIVariable("level", "5");
    dropped->_cleanupUIVars();
    EXPECT_EQ(dropped->createUI()->getVariable("level"), std::nullopt) << "dropped before any layout took them";
}

TEST_F(UIStateTest, TextsComeFromTheTongueThenTheFallbackThenTheFlag) {
    auto screen = begin();
    // With neither a tongue nor a fallback set, the flag itself is the text.
    EXPECT_EQ(screen->getText("x"), "x");
    screen->getTextFallback = [](const std::string& flag, const std::string& context, bool) {
        return flag + "@" + context;
    };
    // A context of nullopt reaches the fallback as "ui", hence "x@ui".
    EXPECT_EQ(screen->getText("x", std::nullopt), "x@ui");
    auto early = std::make_shared<RecordingScreen>();
    early->getTextFallback = screen->getTextFallback;
    // The switch is carried out during the next frame, so the new screen's layout can be used only
    // after that frame.
    VxG::switchState(early);
    driver.frame();
    ASSERT_EQ(VxG::get_state(), early);
    EXPECT_EQ(early->ui()->getText("x", "menu"), "x@menu") << "a fallback set before create reaches the root layout";
    // Set before the next screen is created, because that screen's root layout is expected to
    // carry this tongue once built.
    vx::VxUIState::static_tongue = std::make_shared<Tongue>();
    auto second = std::make_shared<RecordingScreen>();
    VxG::switchState(second);
    driver.frame();
    ASSERT_EQ(VxG::get_state(), second);
    EXPECT_EQ(second->getText("title", "menu"), "menu:title");
    EXPECT_EQ(second->ui()->get_tongue(), vx::VxUIState::static_tongue);
    // The first pair of parentheses fetches the stored function and the second calls it. TearDown
    // clears that function along with the static tongue.
    EXPECT_EQ(vx::VxUILayoutText::screenTongue()(), vx::VxUIState::static_tongue) << "layout fonts ask the leaf screen";
}

TEST_F(UIStateTest, ResizeRebuildsTheLayoutOnTheNextUpdateWhenAsked) {
    auto screen = begin();
    // Holding the old layout keeps its address from being reused, so the pointer comparisons below
    // are meaningful, and lets the test read `exists` after the rebuild.
    auto first = screen->ui();
    screen->onResize(640, 480);
    driver.frame();
    EXPECT_EQ(screen->ui(), first) << "the flag is off";
    screen->reload_ui_on_resize = true;
    screen->onResize(640, 480);
    // onResize only marks the rebuild as pending; the layout is swapped during the following
    // frame. Code that resizes and reads ui() at once still gets the old layout.
    EXPECT_TRUE(screen->reloadPending());
    driver.frame();
    EXPECT_NE(screen->ui(), first);
    EXPECT_FALSE(first->exists);
    EXPECT_FALSE(holds(*screen, first));
    EXPECT_TRUE(holds(*screen, screen->ui()));
    EXPECT_FALSE(screen->reloadPending());
}

TEST_F(UIStateTest, CursorHidesOverSubScreensOnlyWhenAsked) {
    auto screen = std::make_shared<RecordingScreen>();
    // Must be set before the screen starts, since the cursor is made while the screen is being
    // created.
    screen->_makeCursor = true;
    driver.start(*stage, screen);
    driver.frame();
    ASSERT_NE(screen->cursor, nullptr);
    EXPECT_TRUE(holds(*screen, screen->cursor));
    EXPECT_FALSE(screen->cursor->visible) << "no widget to point at";
    // Shown by hand, because without a widget the cursor starts hidden and there would be nothing
    // for a sub-screen to hide.
    screen->cursor->set_visible(true);
    screen->openSubState(std::make_shared<vx::VxSubState>());
    EXPECT_TRUE(screen->cursor->visible) << "hideCursorOnSubstate is off";
    screen->closeSubState();
    driver.frame();

    screen->hideCursorOnSubstate = true;
    screen->openSubState(std::make_shared<vx::VxSubState>());
    // Hiding and showing happen inside openSubState and closeSubState, so no frame is run between
    // these checks.
    EXPECT_FALSE(screen->cursor->visible);
    screen->closeSubState();
    EXPECT_TRUE(screen->cursor->visible);
    // The cursor is already hidden when the sub-screen opens. Closing must not show it, so the
    // screen has to remember whether it did the hiding itself.
    screen->cursor->set_visible(false);
    screen->openSubState(std::make_shared<vx::VxSubState>());
    screen->closeSubState();
    EXPECT_FALSE(screen->cursor->visible) << "shown again only if the sub-screen hid it";

    screen->log.clear();
    auto widget = vx::VxSprite::create<Widget>();
    // Calling the callback directly stands for a cursor click: it ends in the screen's getEvent
    // with the widget as the sender.
    screen->cursor->callback("cursor_click", widget);
    EXPECT_EQ(screen->log, std::vector<std::string>{"cursor_click"});
    EXPECT_EQ(screen->senders.back(), widget);
}

TEST_F(UIStateTest, AMissingLayoutIsReportedAndNothingIsLoaded) {
    std::vector<std::string> lines;
    // Collects the trace output so that the report can be searched. `lines` is declared first and
    // so outlives the screen created below.
    vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { lines.push_back(line); };
    auto screen = std::make_shared<RecordingScreen>();
    screen->_xml_id = "menu";
    driver.start(*stage, screen);
    driver.frame();
    EXPECT_TRUE(screen->log.empty()) << "no document, no finish_load";
    bool reported = false;
    // The id is searched for with its quotes, so a line that merely contains the word menu doesn't
    // count.
    for (const auto& line : lines) reported |= line.find("\"menu\"") != std::string::npos;
    EXPECT_TRUE(reported);
}

TEST_F(UIStateTest, AMalformedLayoutIsReportedAndKeepsWhatWasBuiltBeforeTheFault) {
    OwnAssets assets("vexo-ui-state-malformed-layout");
    // Two faults of different weight. A bad colour on a sprite ends the load, so finish_load is
    // not sent; a bad default tooltip style is reported too, but loading goes on to its end. In
    // both cases the sprite "first" precedes the fault.
    const struct {
        const char* document;
        const char* report;
        bool finished;
    } cases[] = {
        {R"(<data><sprite id="first" width="4" height="4"/><sprite id="bad" color="nonsense"/></data>)",
         "\"bad\" stopped loading: U.parseHex() unable to parse hex String nonsense", false},
        {R"(<data><sprite id="first" width="4" height="4"/><default id="tooltip" background="nonsense"/></data>)",
         "\"bad\" gave no default tooltip style: U.parseHex() unable to parse hex String nonsense", true},
    };
    for (const auto& c : cases) {
        // The unnamed stream is closed at the end of this statement, so the document is completely
        // written before the screen reads it. The second round overwrites the first round's file.
        std::ofstream(assets.root / "assets/xml/bad.xml") << c.document;
        std::vector<std::string> lines;
        // Installed anew in each round, because it captures that round's own `lines`.
        vx::traceFunction() = [&](const std::string& line, const vx::TracePosition&) { lines.push_back(line); };
        auto screen = std::make_shared<RecordingScreen>();
        screen->_xml_id = "bad";
        screen->reload_ui_on_resize = true;
        driver.start(*stage, screen);
        EXPECT_NO_THROW(driver.frame()) << c.report;
        ASSERT_NE(screen->ui(), nullptr);
        EXPECT_NE(screen->ui()->getAsset("first"), nullptr) << "what was built before the fault stays";
        EXPECT_EQ(screen->ui()->getAsset("bad"), nullptr);
        EXPECT_EQ(screen->log.empty(), !c.finished) << "finish_load only when loading ended";
        bool reported = false;
        for (const auto& line : lines) reported |= line.find(c.report) != std::string::npos;
        EXPECT_TRUE(reported) << c.report;
        // Emptied so that whatever is found afterwards comes from the rebuild and not from the
        // first load.
        lines.clear();
        // The size equals the stage's own 320 by 240; the call requests a rebuild even though
        // nothing changed.
        screen->onResize(320, 240);
        EXPECT_NO_THROW(driver.frame()) << "the rebuild is reported the same way";
        if (!c.finished) {
            EXPECT_FALSE(lines.empty());
        }
    }
}

TEST_F(UIStateTest, ALayoutOutsideTheLayoutFolderIsReadAtCreateButNotByTheRebuild) {
    OwnAssets assets("vexo-ui-state-bare-layout");
    // Written directly into assets, beside the layout folder assets/xml, so only an attempt at the
    // id as it stands can find it.
    std::ofstream(assets.root / "assets/bare.xml") << R"(<data><sprite id="first" width="4" height="4"/></data>)";
    // The trace output isn't checked here, so it is discarded.
    vx::traceFunction() = [](const std::string&, const vx::TracePosition&) {};
    auto screen = std::make_shared<RecordingScreen>();
    screen->_xml_id = "assets/bare";
    driver.start(*stage, screen);
    driver.frame();
    ASSERT_NE(screen->ui()->getAsset("first"), nullptr);
    // reloadUI acts at once, without a frame. It still leaves a root layout behind, but an empty
    // one, so an id outside the layout folder works until the first rebuild.
    screen->reloadUI();
    EXPECT_EQ(screen->ui()->getAsset("first"), nullptr) << "no second attempt at the bare id";

    // Hooks with no effect.
    const auto ui = screen->ui();
    screen->onShowTooltip(nullptr);
    screen->resizeScreen(100, 50);
    EXPECT_EQ(screen->ui(), ui);
    auto sub = std::make_shared<vx::VxUISubState>();
    sub->onShowTooltip(nullptr);
    sub->resizeScreen(100, 50);
}

TEST_F(UIStateTest, AUISubScreenTakesTheEventsAndRebuildsOnTheFifthUpdate) {
    auto screen = begin();
    // Set before the sub-screen opens, because the sub-screen takes the flag over from its parent.
    screen->reload_ui_on_resize = true;
    auto sub = std::make_shared<vx::VxUISubState>();
    screen->openSubState(sub);
    driver.frame();
    ASSERT_NE(sub->ui(), nullptr);
    EXPECT_TRUE(sub->reload_ui_on_resize) << "taken from the parent screen";
    EXPECT_EQ(sub->tooltips->owner(), sub);
    screen->log.clear();
    VxUI::event("click_button", vx::VxSprite::create<Widget>(), Dynamic(), Dynamic());
    EXPECT_TRUE(screen->log.empty()) << "the sub-screen is the leaf and ignores it";
    EXPECT_TRUE(sub->ui()->get_isRoot());

    auto first = sub->ui();
    sub->onResize(320, 240);
    // Unlike a screen, which rebuilds on the next frame, the sub-screen keeps its layout for four
    // frames after a resize and replaces it on the fifth.
    for (int i = 0; i < 4; ++i) driver.frame();
    EXPECT_EQ(sub->ui(), first);
    driver.frame();
    EXPECT_NE(sub->ui(), first);
    sub->forceScrollFactor(0, 0);
    EXPECT_EQ(sub->ui()->scrollFactor->x(), 0);

    // The frame afterwards completes the closing. The test's own pointer keeps the object alive,
    // so it can still be asked whether it was destroyed.
    screen->closeSubState();
    driver.frame();
    EXPECT_TRUE(sub->destroyed);
    EXPECT_EQ(sub->ui(), nullptr);
}

TEST_F(UIStateTest, UIScreensAreMadeByTheirDottedNames) {
    vx::VxUISubState registers;
    auto in = vxtest::fade(0.2), out = vxtest::fade(0.4);
    auto screen = std::dynamic_pointer_cast<vx::VxUIState>(
        platform::Factory::create("vx.addons.ui.VxUIState", {Dynamic(in), Dynamic(out)}));
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->transIn, in);
    EXPECT_EQ(screen->transOut, out);
    auto sub = std::dynamic_pointer_cast<vx::VxUISubState>(
        platform::Factory::create("vx.addons.ui.VxUISubState", {double(0xFF102030)}));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->get_bgColor(), 0xFF102030u);
    for (const char* name : {"vx.addons.ui.VxUIState", "vx.addons.ui.VxUISubState"}) {
        auto made = platform::Factory::create(name);
        ASSERT_NE(made, nullptr) << name << " without arguments";
        // Checks the way back as well: the class name of the object made must lead to the dotted
        // name it was made by.
        EXPECT_EQ(platform::Factory::fullName(made->className()), name);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<vx::VxUISubState>(platform::Factory::create("vx.addons.ui.VxUISubState"))
                  ->get_bgColor(),
              0u);
}

TEST_F(UIStateTest, DestroyDropsTheLayoutAndTooltips) {
    auto screen = begin();
    // The extra pointer outlives the screen's own, so the layout can still be inspected once the
    // screen has let go of it.
    auto ui = screen->ui();
    auto next = std::make_shared<RecordingScreen>();
    VxG::switchState(next);
    driver.frame();
    EXPECT_TRUE(screen->destroyed);
    EXPECT_EQ(screen->ui(), nullptr);
    EXPECT_EQ(screen->tooltips, nullptr);
    EXPECT_FALSE(ui->exists);
    EXPECT_EQ(ui->superIndex(), nullptr);
}

}  // namespace
