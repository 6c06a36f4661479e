// Tooltips: styles and their completion, tooltip definitions of layout nodes, and the
// manager on a running UI screen (hover delay, flipping at the screen edge, hiding).
#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/graphics/BitmapCache.h"
#include "platform/bitmap/BitmapData.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/state/VxUIState.h"
#include "engine/ui/tooltip/VxUITooltip.h"
#include "engine/ui/tooltip/VxUITooltipManager.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "platform/display/Stage.h"
#include "tests/engine_addons/TransitionFixture.h"
#include "tests/engine_ui_layout/UILayoutTestSupport.h"

namespace {

using vx::TooltipStyle;
using vx::VxUI;
using vx::VxUITooltip;

TEST(UITooltipStyle, CompletesFromTheDefaultThenTheBuiltInLook) {
    // A null style is accepted: a new record is made and filled completely from the built-in look.
    auto fixed = VxUITooltip::styleFix(nullptr);
    EXPECT_EQ(fixed->titleWidth, 100);
    EXPECT_EQ(fixed->bodyWidth, 100);
    EXPECT_EQ(fixed->borderSize, 1);
    EXPECT_EQ(fixed->borderColor, 0xFF000000u);
    EXPECT_EQ(fixed->background, 0x00FFFFCAu);
    EXPECT_EQ(fixed->leftPadding, 0);
    EXPECT_EQ(fixed->autoSizeHorizontal, true);
    ASSERT_TRUE(fixed->arrow);
    EXPECT_EQ(std::get<std::string>(fixed->arrow->value), "vx/vx-ui/img/tooltip_arrow.png");
    ASSERT_TRUE(fixed->titleFormat);
    EXPECT_EQ(fixed->titleFormat->format.size, 8);
    // If the two texts shared one format object, changing the title's font would change the body's
    // too.
    EXPECT_NE(fixed->titleFormat, fixed->bodyFormat) << "separate objects";
    EXPECT_EQ(fixed->titleOffset->x(), 0);

    auto defaults = std::make_shared<TooltipStyle>();
    defaults->borderSize = 3;
    defaults->titleOffset = std::make_shared<vx::VxPoint>(2, 2);
    defaults->titleFormat = std::make_shared<vx::FontDef>("serif");
    defaults->titleFormat->set_size(12);
    defaults->titleFormat->format.bold = true;
    auto own = std::make_shared<TooltipStyle>();
    // A negative number counts as not set, so the default's 3 replaces it. The zero case further
    // down shows that 0 is a real value and stays.
    own->borderSize = -5;
    own->titleFormat = std::make_shared<vx::FontDef>("");
    // With a style given, it is completed in place, so the result can be ignored and `own` read
    // directly.
    VxUITooltip::styleFix(own, defaults);
    EXPECT_EQ(own->borderSize, 3);
    EXPECT_EQ(own->titleFormat->get_size(), 12);
    EXPECT_EQ(own->titleFormat->name, "serif");
    EXPECT_EQ(own->titleFormat->format.bold, true);
    // The same pointer, not an equal point: moving the offset through one style moves it in the
    // other. Code that wants to change a completed style without touching the default has to clone
    // it first.
    EXPECT_EQ(own->titleOffset, defaults->titleOffset) << "completion shares the default's objects";

    auto zero = std::make_shared<TooltipStyle>();
    zero->borderSize = 0;
    EXPECT_EQ(VxUITooltip::styleFix(zero)->borderSize, 0);

    auto bordered = vx::FontDef("serif", std::nullopt, std::nullopt, std::nullopt,
                                vx::BorderDef(vx::VxTextBorderStyle::OUTLINE, 0xFF112233, 2));
    vx::FontDef noBorder("");
    // A FontDef starts out with a border, so it has to be taken away to reach the case where one
    // is missing.
    noBorder.border.reset();
    VxUITooltip::fillFontDefNulls(noBorder, bordered);
    ASSERT_TRUE(noBorder.border) << "a missing border is filled from the default";
    EXPECT_EQ(noBorder.border->style, vx::VxTextBorderStyle::OUTLINE);
    EXPECT_EQ(noBorder.border->color, 0xFF112233u);
    // Changing the filled border to 5 must leave the default's at 2, in contrast to the title
    // offset above, which is shared.
    noBorder.border->size = 5;
    EXPECT_EQ(bordered.border->size, 2) << "as a copy";
    vx::FontDef ownBorder("");
    // The border a FontDef starts with has style NONE, and that counts as given. Only a border
    // that is absent is filled in.
    VxUITooltip::fillFontDefNulls(ownBorder, bordered);
    EXPECT_EQ(ownBorder.border->style, vx::VxTextBorderStyle::NONE) << "a border given stays";

    // The clone copies the nested objects as well. The copy's offset moves to 9 and its font
    // becomes "mono", while `own` keeps 2 and "serif".
    auto copy = VxUITooltip::cloneStyle(own);
    copy->titleOffset->set(9, 9);
    copy->titleFormat->name = "mono";
    EXPECT_EQ(own->titleOffset->x(), 2);
    EXPECT_EQ(own->titleFormat->name, "serif");
}

class UITooltipData : public UILayoutTest {};

TEST_F(UITooltipData, ReadsTextsPaddingsAndLooks) {
    auto ui = vx::VxSprite::create<VxUI>();
    auto info = ui->_loadTooltipData(node(R"(<tooltip text="Hello"/>)"));
    EXPECT_EQ(info->title, "Hello");
    EXPECT_EQ(info->body, "");
    // The -1 values are left in the record on purpose: they mark what styleFix later takes from
    // the default, so reading a node doesn't yet give a complete style. The paddings are different
    // and already read as 0 here.
    EXPECT_EQ(info->style->titleWidth, -1);
    EXPECT_EQ(info->style->bodyWidth, -1) << "no body node: the record's own -1";
    EXPECT_EQ(info->style->topPadding, 0);
    EXPECT_EQ(info->style->leftPadding, 0);
    EXPECT_EQ(info->style->borderSize, -1);
    EXPECT_EQ(info->style->autoSizeVertical, true);
    EXPECT_EQ(info->style->titleFormat->format.color, 0xFF000000u) << "an absent title colour is opaque black";
    EXPECT_EQ(info->anchor, nullptr);

    info = ui->_loadTooltipData(node(R"(<tooltip text="Attr" pad_all="4" pad_left="2" background="0xFF102030">
        <title text="" width="80"/><body text="Body" x="3"/><anchor x="left" x-flush="right"/></tooltip>)"));
    EXPECT_EQ(info->title, "Attr") << "an empty title child keeps the attribute's text";
    EXPECT_EQ(info->style->titleWidth, 80) << "but replaces its look";
    EXPECT_EQ(info->body, "Body");
    EXPECT_EQ(info->style->bodyOffset->x(), 3);
    // pad_all wins over a single side when it is set: with pad_all 4 and pad_left 2 the left
    // padding is 4.
    EXPECT_EQ(info->style->leftPadding, 4);
    EXPECT_EQ(info->style->bottomPadding, 4);
    EXPECT_EQ(info->style->background, 0xFF102030u);
    ASSERT_NE(info->anchor, nullptr);
    EXPECT_EQ(info->anchor->x->side, "left");

    // A pad_all of -1 counts as not set, so the single sides apply: left takes its 2, and right,
    // which is not written, becomes 0.
    info = ui->_loadTooltipData(node(R"(<tooltip pad_all="-1" pad_left="2"/>)"));
    EXPECT_EQ(info->style->leftPadding, 2);
    EXPECT_EQ(info->style->rightPadding, 0);
    // A colour that can't be parsed is raised as an error to the caller rather than replaced by a
    // default.
    EXPECT_EQ(errorOf([&] { ui->_loadTooltipData(node(R"(<tooltip background="notacolour"/>)")); }),
              "U.parseHex() unable to parse hex String notacolour");
}

TEST_F(UITooltipData, TheLayoutsDefaultTooltipUnderliesEveryTooltip) {
    // The default has to be loaded as part of the layout first; the bare tooltip node read
    // afterwards has no padding of its own and so shows the 8.
    auto withDefault = layout(R"(<data><default id="tooltip" pad_all="8"/></data>)");
    auto info = withDefault->_loadTooltipData(node("<tooltip/>"));
    EXPECT_EQ(info->style->leftPadding, 8);
    EXPECT_EQ(info->style->topPadding, 8);
}

TEST_F(UITooltipData, WithoutAUIScreenTooltipsAreReadThenSkipped) {
    auto ui = layout(R"(<data><sprite id="s" width="4" height="4"><tooltip text="x"/></sprite></data>)");
    EXPECT_NE(ui->getAsset("s"), nullptr);
    // Same layout with an unreadable border colour. The error can come only from reading the
    // tooltip node, which proves the node is read although no manager will take it.
    EXPECT_EQ(errorOf([&] {
                  layout(R"(<data><sprite id="s" width="4" height="4"><tooltip border_color="nope"/></sprite></data>)");
              }),
              "U.parseHex() unable to parse hex String nope")
        << "the node is read before the screen is asked for its manager";
}

// A UI screen whose layout is the document "assets/xml/screen.xml".
class LayoutScreen : public vx::VxUIState {
public:
    // The id is set in the constructor, so it is in place when the screen is created and loads its
    // layout.
    LayoutScreen() { _xml_id = "screen"; }
};

class UITooltipManager : public UITest {
protected:
    // The document and the images have to be on disk before the driver starts the screen, because
    // the layout and its tooltips are built within the first frame.
    std::shared_ptr<LayoutScreen> start(const std::string& xml) {
        writeFile("assets/xml/screen.xml", xml);
        // Tooltip boxes take their arrow image from this tree. Without skip_existing the copy
        // would fail on a file that is already there.
        std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        auto screen = std::make_shared<LayoutScreen>();
        driver.start(*stage, screen);
        driver.frame();
        return screen;
    }
    // One mouse move followed by the given number of frames. The hover delay is counted in elapsed
    // time, so `frames` decides whether a tooltip has had time to appear.
    void hover(double x, double y, int frames) {
        stage->sendMouseMove(x, y);
        driver.frames(frames);
    }
    // Declared before the driver, so it is destroyed after it.
    std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>(320, 240);
    vxtest::GameDriver driver;
};

TEST_F(UITooltipManager, ShowsAfterTheHoverDelayAndHidesWhenThePointerLeaves) {
    auto screen = start(R"(<data><sprite id="icon" x="200" y="100" width="40" height="20" color="0xff0000ff">
        <tooltip text="Save" body="unused"><body text="Writes the chart"/></tooltip></sprite></data>)");
    auto& tips = *screen->tooltips;
    ASSERT_EQ(tips.list.size(), 1u);
    hover(210, 110, 4);
    EXPECT_FALSE(tips.isVisible()) << "4 frames are less than 0.1 s";
    // The pointer moves one pixel but stays on the icon, so the time already counted is kept: 4
    // and 3 frames together pass the 0.1 s that 4 alone did not.
    hover(211, 110, 3);
    ASSERT_TRUE(tips.isVisible());
    EXPECT_TRUE(tips.tooltip->visible);
    EXPECT_EQ(tips.tooltip->titleText()->text, "Save");
    // The body child's text replaces the body attribute, which is why that attribute says
    // "unused".
    EXPECT_EQ(tips.tooltip->bodyText()->text, "Writes the chart");
    EXPECT_EQ(tips.tooltip->titleText()->className(), "VxUIText");
    EXPECT_EQ(tips.tooltip->bodyText()->className(), "VxUIText");
    const auto& bkg = tips.tooltip->background();
    // The icon starts at x 200, so the right edge of the box may reach 200 but not pass it. The
    // arrow takes up part of the space between.
    EXPECT_LE(bkg->x + bkg->get_width(), 200) << "left of the widget by default";
    EXPECT_EQ(bkg->y, 100) << "tops aligned";
    hover(10, 10, 1);
    EXPECT_FALSE(tips.isVisible());
    EXPECT_FALSE(tips.tooltip->visible);
    // The waiting count is back to 0, so the next hover has to sit through the full delay again.
    EXPECT_EQ(tips.list.front()->count, 0);
}

TEST_F(UITooltipManager, ADestroyedManagerStaysSafeToTouch) {
    auto screen = start(R"(<data><sprite id="icon" x="200" y="100" width="40" height="20" color="0xff0000ff">
        <tooltip text="Save"/></sprite></data>)");
    auto& tips = *screen->tooltips;
    hover(210, 110, 8);
    ASSERT_TRUE(tips.isVisible());
    // Called on the manager directly while the screen still owns it, so the reference stays valid
    // for the calls that follow. They cover hiding, an update longer than the 0.1 s delay, the
    // arrow setting and a second destroy.
    tips.destroy();  // while its tooltip is shown
    tips.hideCurrent();
    EXPECT_FALSE(tips.isVisible());
    tips.update(0.2);
    tips.set_showTooltipArrow(true);
    tips.destroy();
}

TEST_F(UITooltipManager, FlipsAtTheScreenEdge) {
    auto screen = start(R"(<data><default id="tooltip" pad_all="3"/>
        <sprite id="edge" x="0" y="100" width="30" height="20" color="0xff00ff00">
        <tooltip text="Near the edge"/></sprite></data>)");
    EXPECT_EQ(screen->tooltips->defaultStyle->leftPadding, 3) << "the screen's default tooltip style";
    auto& tips = *screen->tooltips;
    // The widget touches the left edge of the screen, so a box on its left, the usual side, has no
    // room.
    hover(5, 105, 8);
    ASSERT_TRUE(tips.isVisible());
    // The widget covers x 0 to 30, so a box flush with its right side starts at 30.
    EXPECT_EQ(tips.tooltip->background()->x, 30) << "flipped to the right of the widget, flush with it";
    EXPECT_EQ(tips.list.front()->data->anchor, nullptr);
    // The entry has no anchor of its own, so the manager's default anchor was used and is the one
    // that was mirrored. Other entries that rely on it start from the right side from then on.
    EXPECT_EQ(tips.defaultAnchor->x->side, "right") << "the flip is permanent";
    EXPECT_FALSE(tips.tooltip->arrow()->visible) << "a flipped box loses its arrow";
}

TEST_F(UITooltipManager, EntriesOfDestroyedWidgetsAreDropped) {
    auto screen = start(R"(<data><sprite id="a" x="100" y="100" width="30" height="20"><tooltip text="A"/></sprite>
        <sprite id="b" x="200" y="100" width="30" height="20"><tooltip text="B"/></sprite></data>)");
    auto& tips = *screen->tooltips;
    ASSERT_EQ(tips.list.size(), 2u);
    hover(110, 105, 8);
    ASSERT_TRUE(tips.isVisible());
    // The second argument destroys the widget as well as removing it. The manager notices during
    // the next frame, hides the tooltip and drops the entry, which moves "b" from index 1 to 0.
    screen->ui()->removeAsset("a", true);
    driver.frame();
    EXPECT_FALSE(tips.isVisible());
    ASSERT_EQ(tips.list.size(), 1u);
    EXPECT_EQ(tips.list.front()->data->title, "B");
    // Made sticky before it is shown; the hover that follows brings it up in the usual way.
    tips.stickyTooltipFor(screen->ui()->getAsset("b"));
    hover(210, 105, 8);
    hover(10, 10, 2);
    EXPECT_TRUE(tips.isVisible()) << "a sticky tooltip stays";
    EXPECT_TRUE(tips.doesCurrentTooltipBelongTo(screen->ui()->getAsset("b")));
    // An explicit call with false hides even a sticky tooltip, which the pointer leaving does not.
    tips.showTooltipFor(screen->ui()->getAsset("b"), false);
    EXPECT_FALSE(tips.isVisible());
}

TEST_F(UITooltipManager, CheckBoxesLendTheirButtonAndEntriesMayWaitLess) {
    auto screen = start(R"(<data><checkbox id="loud" x="40" y="40" label="Loud"><tooltip text="Louder"/></checkbox>
        <sprite id="quick" x="200" y="40" width="30" height="20"><tooltip text="Quick"/></sprite></data>)");
    auto& tips = *screen->tooltips;
    ASSERT_EQ(tips.list.size(), 2u);
    auto check = std::dynamic_pointer_cast<vx::VxUICheckBox>(screen->ui()->getAsset("loud"));
    ASSERT_NE(check, nullptr);
    EXPECT_EQ(tips.list.front()->btn.lock().get(), check->button.get()) << "the inner button is its own detector";
    // The entry holds no widget of its own, just the button, so lookups for a check box have to go
    // through findBtn with its inner button.
    EXPECT_TRUE(tips.list.front()->obj.expired());
    EXPECT_EQ(tips.findBtn(check->button), 0);
    // -1 is the answer for "not found", so a result has to be tested before it is used as an
    // index.
    EXPECT_EQ(tips.findObj(check->button), -1);
    const auto quick = screen->ui()->getAsset("quick");
    EXPECT_EQ(tips.findObj(quick), 1);
    EXPECT_EQ(tips.findBtn(tips.list.back()->btn.lock()), 1) << "an invisible button over the sprite";
    EXPECT_EQ(tips.findBtn(quick), -1);
    // The entry's own delay takes the place of the manager's 0.1 s. Four frames, too few for the
    // default in the first test, are then enough.
    tips.list.back()->data->delay = 0.05;
    hover(210, 45, 4);
    EXPECT_TRUE(tips.isVisible()) << "its own delay of 0.05 s has passed";
    EXPECT_TRUE(tips.doesCurrentTooltipBelongTo(screen->ui()->getAsset("quick")));
    EXPECT_FALSE(tips.doesCurrentTooltipBelongTo(check));
    // The pointer is still on the sprite, so it is the disabling that hides the tooltip, at the
    // next frame.
    tips.enableTooltipFor(screen->ui()->getAsset("quick"), false);
    driver.frame();
    EXPECT_FALSE(tips.isVisible()) << "a disabled entry hides";
}

TEST_F(UITooltipManager, EachRadioTakesTheTooltipWrittenUnderItsOwnNode) {
    auto screen = start(R"(<data><radio_group id="pick" x="40" y="40">
        <radio id="a" label="A"><tooltip text="Tip A"/></radio><radio id="b" label="B"/>
        <radio id="c" label="C"><tooltip text="Tip C"/></radio></radio_group></data>)");
    auto& tips = *screen->tooltips;
    auto group = std::dynamic_pointer_cast<vx::VxUIRadioGroup>(screen->ui()->getAsset("pick"));
    ASSERT_NE(group, nullptr);
    // Radio "b" has no tooltip node, so three radios give two entries and an entry's index can't
    // be used as a radio's index.
    ASSERT_EQ(tips.list.size(), 2u);
    for (const auto& [id, title] : {std::pair{"a", "Tip A"}, std::pair{"c", "Tip C"}}) {
        std::shared_ptr<vx::VxUICheckBox> radio;
        // Looks the radio up by its id instead of by position, because the order of the group's
        // radios differs from the order in the document.
        for (int i = 0; i < group->get_numRadios(); ++i)
            if (group->getId(i) == id) radio = group->getRadios()[size_t(i)];
        ASSERT_NE(radio, nullptr) << id;
        // A radio is a check box, so its entry is found by the inner button. The index is checked
        // before it is used, since a missing entry gives -1.
        const int index = tips.findBtn(radio->button);
        ASSERT_GE(index, 0) << id;
        EXPECT_EQ(tips.list[size_t(index)]->data->title, title) << "the radios run opposite to the nodes";
    }
}

TEST_F(UITooltipManager, HoverIsTestedPerCameraWithTheWidgetsScrollFactor) {
    auto screen = start("<data/>");
    auto& tips = *screen->tooltips;
    // The screen position of a widget is its x minus the scroll times its scroll factor. For x
    // 100: factor 0 gives 100 - 0 = 100, factor 1 gives 100 - 50 = 50.
    vx::VxG::camera->scroll = {50, 0};
    // Widgets at x 100 on a camera scrolled by 50: a pinned one shows at 100, one that
    // scrolls with the world at 50.
    const struct {
        double scrollFactor, shownAt, elsewhere;
    } cases[] = {{0, 105, 55}, {1, 55, 105}};
    // With a width of 40 the pinned widget covers 100 to 140 and the other 50 to 90. The pointer
    // at 105 is therefore inside the first and outside the second, and at 55 the reverse, so a hit
    // test that ignored the scroll factor would fail one of the two rounds.
    for (const auto& c : cases) {
        auto widget = vx::VxSprite::create<vx::VxSprite>(100, 100);
        widget->makeGraphic(40, 20, 0xFF2040A0);
        widget->scrollFactor->set(c.scrollFactor, c.scrollFactor);
        screen->add(widget);
        // An empty record is enough here: its missing style is completed from the defaults, and a
        // tooltip without texts still counts as visible.
        tips.add(widget, std::make_shared<vx::TooltipInfo>());
        hover(c.shownAt, 105, 8);
        EXPECT_TRUE(tips.isVisible()) << "scroll factor " << c.scrollFactor;
        hover(c.elsewhere, 105, 2);
        EXPECT_FALSE(tips.isVisible()) << "scroll factor " << c.scrollFactor;
        // Removed from the manager and then from the screen, so the next round starts with no
        // entry at the same spot.
        tips.remove(widget);
        screen->remove(widget, true);
    }
}

TEST_F(UITooltipManager, AKilledWidgetKeepsItsTooltipForWhenItComesBack) {
    auto screen = start(R"(<data><sprite id="a" x="100" y="100" width="30" height="20"><tooltip text="A"/></sprite></data>)");
    auto& tips = *screen->tooltips;
    auto widget = screen->ui()->getAsset("a");
    widget->kill();
    // Two frames give the manager the chance to drop the entry. A killed widget still has its
    // object, unlike the destroyed one in the test above, so the entry must survive.
    driver.frames(2);
    ASSERT_EQ(tips.list.size(), 1u) << "kill can be undone";
    widget->revive();
    hover(110, 105, 8);
    EXPECT_TRUE(tips.isVisible());
    EXPECT_EQ(tips.tooltip->titleText()->text, "A");
}

TEST(UITooltipManagerAlone, AManagerWithoutOwnersStartsIdle) {
    vx::VxUITooltipManager tips;
    EXPECT_EQ(tips.owner(), nullptr);
    // -1 stands for no current tooltip; from 0 on, the value is an index into the list.
    EXPECT_EQ(tips.current, -1);
    EXPECT_FALSE(tips.isVisible());
    EXPECT_DOUBLE_EQ(tips.delay, 0.1);
    EXPECT_TRUE(tips.autoFlipAnchor);
    EXPECT_FALSE(tips.get_showTooltipArrow());
    EXPECT_FALSE(tips.get_fixedPosition());
}

TEST(UITooltipManagerAlone, TheArrowSettingReachesAFreshBox) {
    // Even with both owners empty this constructor makes a box with an arrow, whereas the idle
    // manager above reports its arrow setting as off. The settings can thus be tried without a
    // running game.
    vx::VxUITooltipManager tips({}, {});
    ASSERT_TRUE(tips.tooltip->arrow());
    tips.set_showTooltipArrow(false);
    EXPECT_FALSE(tips.tooltip->arrow()->visible);
    tips.set_showTooltipArrow(true);
    EXPECT_TRUE(tips.tooltip->arrow()->visible);
    EXPECT_FALSE(tips.isVisible()) << "the box is no screen's member until a tooltip shows";
}

TEST(UITooltipManagerAlone, KeepsOneOwnerTheStateBeforeTheSubState) {
    auto state = std::make_shared<vx::VxState>();
    auto subState = std::make_shared<vx::VxState>();
    // Both owners are given, and the first one wins. The sub-state is used only when there is no
    // state, as the second manager below shows.
    vx::VxUITooltipManager tips(state, subState);
    EXPECT_EQ(tips.owner(), state);
    auto widget = vx::VxSprite::create<vx::VxSprite>(100, 100);
    widget->makeGraphic(40, 20, 0xFF2040A0);
    // Adding a plain sprite puts an invisible button over it into the owner's members; showing the
    // tooltip then adds the box, which makes the two members counted below.
    tips.add(widget, std::make_shared<vx::TooltipInfo>());
    tips.showTooltipFor(widget);
    ASSERT_TRUE(tips.isVisible());
    EXPECT_EQ(state->members->size(), 2u) << "the invisible button and the box";
    // The list holds the button weakly, so it has to be locked, and the result checked, before
    // use.
    auto button = tips.list.front()->btn.lock();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->frameWidth, 40) << "its blank skin resized to the widget";
    EXPECT_EQ(button->frameHeight, 20);
    EXPECT_TRUE(subState->members->empty()) << "the sub-state is not an owner";

    vx::VxUITooltipManager subOnly({}, subState);
    EXPECT_EQ(subOnly.owner(), subState);
}

TEST(UITooltipManagerAlone, ClearKeepsTheShownBoxWhileRemoveHidesItAndEmptiesTheData) {
    auto state = std::make_shared<vx::VxState>();
    vx::VxUITooltipManager tips(state);
    auto widget = vx::VxSprite::create<vx::VxSprite>(100, 100);
    widget->makeGraphic(40, 20, 0xFF2040A0);
    auto data = std::make_shared<vx::TooltipInfo>();
    tips.add(widget, data);
    tips.showTooltipFor(widget);
    ASSERT_TRUE(tips.isVisible());
    ASSERT_NE(data->style, nullptr);
    tips.remove(widget);
    EXPECT_FALSE(tips.isVisible());
    EXPECT_FALSE(tips.tooltip->visible);
    // remove empties the caller's own record, since the manager works on the shared object. To add
    // the widget again the test passes a new record rather than `data`.
    EXPECT_EQ(data->style, nullptr);
    EXPECT_EQ(data->anchor, nullptr);

    tips.add(widget, std::make_shared<vx::TooltipInfo>());
    tips.showTooltipFor(widget);
    tips.clear();
    EXPECT_TRUE(tips.list.empty());
    // The list is empty but `current` still says 0, so after clear it must not be used as an
    // index. Hiding the box is left to the caller.
    EXPECT_EQ(tips.current, 0) << "clear leaves the shown box alone";
    EXPECT_TRUE(tips.tooltip->visible);
}

class UITooltipBox : public UILayoutTest {};

TEST_F(UITooltipBox, BitmapKeysAndTheArrowOutline) {
    std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx", std::filesystem::copy_options::recursive);
    TooltipStyle plain;
    plain.background = 0xFFFFFFFF;
    plain.borderSize = 0;
    plain.borderColor = 0xFF0000FF;
    // The key is width, height, background, border size and border colour, joined by commas. Boxes
    // that agree in all five share one cached bitmap, so a new property that changes the drawing
    // would have to become part of the key.
    EXPECT_EQ(VxUITooltip::getStyleKey(10, 20, plain), "10,20,0xFFFFFFFF,0,0xFF0000FF");

    auto& cache = vx::BitmapCache::instance();
    vx::VxUITooltipManager tips({}, {});
    // A box of 100 by 50 in the built-in look: pale yellow, a border of 1 and opaque black, the
    // same values styleFix gives for a null style.
    EXPECT_TRUE(cache.checkCache("100,50,0x00FFFFCA,1,0xFF000000")) << "the manager's first box";
    // The arrow's key writes its colours as signed decimals, unlike the box's key: 16777162 is
    // 0x00FFFFCA, and -16777216 is 0xFF000000 read as a signed 32-bit number.
    EXPECT_TRUE(cache.checkCache("arrowBkg:16777162,1,-16777216,right"));

    auto borderless = std::make_shared<TooltipStyle>();
    borderless->borderSize = 0;
    // With a border of 0 there is nothing to outline, so the outline stays null and code using it
    // has to check for that.
    EXPECT_EQ(vx::VxSprite::create<VxUITooltip>(100, 50, nullptr, borderless)->arrowOutline(), nullptr);
    EXPECT_EQ(vx::VxSprite::create<VxUITooltip>(0, 50)->background()->frameWidth, 0) << "a width of 0 stays 0";

    auto thick = std::make_shared<TooltipStyle>();
    thick->borderSize = 2;
    auto box = vx::VxSprite::create<VxUITooltip>(100, 50, nullptr, thick);
    auto widget = vx::VxSprite::create<vx::VxSprite>(300, 200);
    widget->makeGraphic(60, 24, 0xFF4060C0);
    box->show(*widget, "Title", "Body");
    const auto& outline = box->arrowOutline();
    ASSERT_NE(outline, nullptr);
    EXPECT_EQ(outline->get_width(), 19);
    EXPECT_EQ(outline->get_height(), 19);
    // The outline starts one border width, here 2, to the left of the arrow and the same above it,
    // so that it shows around the arrow's edge.
    EXPECT_EQ(outline->x, box->arrow()->x - 2);
    EXPECT_EQ(outline->y, box->arrow()->y - 2);
}

// The arrow may be given as a bitmap or a cached graphic as well as a path; its frames are
// squares as high as the image.
TEST_F(UITooltipBox, AnArrowGivenAsABitmapOrAGraphicIsCutIntoSquares) {
    auto strip = platform::BitmapData::create(48, 12, true, 0xFF102030);
    // The first source is a bare bitmap and the second a graphic already in the cache. They differ
    // in size so that the result of one can't pass for the other.
    const vx::VxGraphicAsset sources[] = {strip, vx::BitmapCache::instance().add(platform::BitmapData::create(40, 10, true, 0xFF405060))};
    const int sides[] = {12, 10};
    for (int i = 0; i < 2; ++i) {
        auto style = std::make_shared<TooltipStyle>();
        style->arrow = sources[i];
        auto box = vx::VxSprite::create<VxUITooltip>(100, 50, nullptr, style);
        auto widget = vx::VxSprite::create<vx::VxSprite>(300, 200);
        widget->makeGraphic(60, 24, 0xFF4060C0);
        box->show(*widget, "Title", "Body");
        ASSERT_TRUE(box->arrow()) << i;
        // The height sets the side of a frame: 48 by 12 is cut into four squares of 12, and 40 by
        // 10 into four squares of 10.
        EXPECT_EQ(box->arrow()->frameWidth, sides[i]) << i;
        EXPECT_EQ(box->arrow()->frameHeight, sides[i]) << i;
    }
}

TEST_F(UITooltipBox, ScreenshotOfABoxBesideItsWidgetAndFlipped) {
    LayoutScreenshot screenshot;
    // Drawing needs a graphics context, so a machine without one skips the test instead of failing
    // it.
    if (!screenshot.ok()) GTEST_SKIP() << "no GL 3.3 context";
    std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx", std::filesystem::copy_options::recursive);
    auto widget = vx::VxSprite::create<vx::VxSprite>(300, 200);
    widget->makeGraphic(60, 24, 0xFF4060C0);
    auto style = std::make_shared<TooltipStyle>();
    // One style object serves both boxes, so the paddings of 4 apply to each of them.
    style->leftPadding = style->rightPadding = style->topPadding = style->bottomPadding = 4;
    auto box = vx::VxSprite::create<VxUITooltip>(100, 50, nullptr, style);
    box->show(*widget, "Save", "Writes the chart to disk");
    auto flippedWidget = vx::VxSprite::create<vx::VxSprite>(0, 320);
    flippedWidget->makeGraphic(60, 24, 0xFF40C060);
    auto flipped = vx::VxSprite::create<VxUITooltip>(100, 50, nullptr, style);
    // The arguments are the two offsets, then the sides of the widget, then the edges of the box:
    // the box's left edge meets the widget's right side, and their tops line up.
    flipped->set_anchor(std::make_shared<vx::Anchor>(0, 0, "right", "top", "left", "top"));
    flipped->show(*flippedWidget, "Only a title", "");
    auto shot = screenshot.take({widget, box, flippedWidget, flipped}, "tooltip-boxes.png");
    ASSERT_TRUE(shot);
    const auto& bkg = box->background();
    // The box ends one pixel further right than the arrow's width short of the widget, so for a
    // widget at x 300 and an arrow of width w the edge is at 301 - w.
    EXPECT_EQ(bkg->x + bkg->get_width(), 300 - box->arrow()->get_width() + 1) << "left of the widget, arrow between";
    // Three pixels in from the corner lies past the border of 1 but still within the padding of 4,
    // so no letter can cover the sampled pixel.
    EXPECT_TRUE(LayoutScreenshot::near(*shot, int(bkg->x) + 3, int(bkg->y) + 3, 0xFFFFCA)) << "pale yellow inside";
    EXPECT_TRUE(LayoutScreenshot::near(*shot, int(bkg->x), int(bkg->y) + 3, 0x000000)) << "its border";
    EXPECT_GE(flipped->background()->x, 60) << "right of its widget";
}

}  // namespace

// A box inside its widget on one axis and beside it on neither: its arrow sits a border width
// in, the same at every display, and the box's own anchor is left as it was.
TEST_F(UITooltipBox, AnArrowInsideOnOneAxisStaysPutOverRepeatedDisplays) {
    auto style = std::make_shared<TooltipStyle>();
    // A border other than 0 is needed here, because the arrow's shift equals the border width and
    // with 0 a drift could not be seen.
    style->borderSize = 2;
    auto anchor = std::make_shared<vx::Anchor>(0, 0, vx::Anchor::LEFT, vx::Anchor::CENTER, vx::Anchor::LEFT,
                                               vx::Anchor::CENTER);
    auto box = vx::VxSprite::create<VxUITooltip>(100, 50, anchor, style);
    auto widget = vx::VxSprite::create<vx::VxSprite>(300, 200);
    widget->makeGraphic(60, 24, 0xFF4060C0);
    std::vector<double> arrowX;
    // The same anchor object is set again at each display. If the border were added to that
    // object, the offset would grow by 2 a time and the arrow would move between displays.
    for (int i = 0; i < 3; ++i) {
        box->set_anchor(anchor);
        box->show(*widget, "Title", "Body");
        arrowX.push_back(box->arrow()->x);
    }
    EXPECT_EQ(arrowX[1], arrowX[0]);
    EXPECT_EQ(arrowX[2], arrowX[0]);
    EXPECT_EQ(anchor->x->offset, 0) << "the box's anchor moved";
    EXPECT_EQ(anchor->y->offset, 0);
    // Without a previous arrow anchor the very same object is returned, not a copy, so whoever
    // changes the result also changes the box's anchor.
    EXPECT_EQ(box->getArrowAnchor(anchor, nullptr), anchor) << "with no arrow anchor yet, the anchor itself";
    auto previous = std::make_shared<vx::Anchor>(0, 0, vx::Anchor::LEFT, vx::Anchor::TOP, vx::Anchor::RIGHT,
                                                 vx::Anchor::TOP);
    auto arrow = box->getArrowAnchor(anchor, previous);
    EXPECT_EQ(arrow, previous);
    // The previous arrow anchor is changed in place and returned: its offset of 0 becomes 2, the
    // border width.
    EXPECT_EQ(arrow->x->offset, 2) << "an arrow anchor there takes the border";
}

// A box first placed by an anchor that gives its arrow no placement of its own (a corner
// outside the widget, or centred on it) keeps that anchor as the arrow's: a later anchor
// beside the widget must not be mirrored into the first one, which its owner still holds.
TEST_F(UITooltipBox, ALaterAnchorLeavesTheFirstAnchorAsItWas) {
    using vx::Anchor;
    std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx", std::filesystem::copy_options::recursive);
    const std::shared_ptr<Anchor> firsts[] = {
        std::make_shared<Anchor>(3, 4, Anchor::LEFT, Anchor::TOP, Anchor::RIGHT, Anchor::BOTTOM),
        std::make_shared<Anchor>(3, 4, Anchor::CENTER, Anchor::CENTER, Anchor::CENTER, Anchor::CENTER),
    };
    for (const auto& first : firsts) {
        // A copy taken before the box sees the anchor. Comparing with `first` itself would prove
        // nothing if the box changed it.
        const auto before = first->clone();
        auto style = std::make_shared<vx::TooltipStyle>();
        style->borderSize = 2;
        // The box is built with the first anchor, so that is the one it holds when the second is
        // set.
        auto box = vx::VxSprite::create<VxUITooltip>(100, 50, first, style);
        box->set_anchor(std::make_shared<Anchor>(0, 0, Anchor::LEFT, Anchor::TOP, Anchor::RIGHT, Anchor::TOP));
        const std::string which = first->x->side;
        EXPECT_EQ(first->x->side, before->x->side) << which;
        EXPECT_EQ(first->x->flush, before->x->flush) << which;
        EXPECT_EQ(first->y->flush, before->y->flush) << which;
        // Offsets 3 and 4 are the values given above; anything else would mean that the border of
        // 2 or a mirrored offset had been written into the caller's anchor.
        EXPECT_EQ(first->x->offset, 3) << which;
        EXPECT_EQ(first->y->offset, 4) << which;
        // The second anchor puts the box to the left of the widget, so its arrow must point right.
        // This shows that the new anchor took effect while the first was left alone.
        EXPECT_EQ(box->arrow()->animation->get_name().value_or(""), "right") << which;
    }
}

// Paddings that are not set (absent or -1) are written as 0 at display, so the box is laid
// out as with no paddings at all.
TEST_F(UITooltipBox, PaddingsNotSetAreWrittenAsZeroAtDisplay) {
    std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx", std::filesystem::copy_options::recursive);
    auto widget = vx::VxSprite::create<vx::VxSprite>(300, 200);
    widget->makeGraphic(60, 24, 0xFF4060C0);
    // A box whose paddings come from the built-in look, which sets them to 0, serves as the
    // measure for the two boxes below.
    auto reference = vx::VxSprite::create<VxUITooltip>(100, 50);
    reference->show(*widget, "Title", "Body");
    for (const std::optional<int32_t> notSet : {std::optional<int32_t>(-1), std::optional<int32_t>()}) {
        auto box = vx::VxSprite::create<VxUITooltip>(100, 50);
        // A reference to the box's own style, not a copy. The paddings are unset after
        // construction, and the checks below read what show() wrote back into the same object.
        auto& style = *box->get_style();
        style.leftPadding = style.rightPadding = style.topPadding = style.bottomPadding = notSet;
        box->show(*widget, "Title", "Body");
        const char* which = notSet ? "-1" : "absent";
        // Checks the style itself as well as the measurements, since a -1 left in place could
        // shift the layout by a pixel or two.
        for (const auto* padding : {&style.leftPadding, &style.rightPadding, &style.topPadding, &style.bottomPadding})
            EXPECT_EQ(*padding, 0) << which;
        EXPECT_EQ(box->background()->get_width(), reference->background()->get_width()) << which;
        EXPECT_EQ(box->background()->get_height(), reference->background()->get_height()) << which;
        EXPECT_EQ(box->titleText()->x, reference->titleText()->x) << which;
    }
}

// A border size of -1 is a border that is not set: the arrow and its outline sit as with no
// border, beside the widget and inside it on one axis alike.
TEST_F(UITooltipBox, ABorderNotSetPlacesTheArrowAsNoBorder) {
    using vx::Anchor;
    std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx", std::filesystem::copy_options::recursive);
    auto widget = vx::VxSprite::create<vx::VxSprite>(300, 200);
    widget->makeGraphic(60, 24, 0xFF4060C0);
    const std::shared_ptr<Anchor> anchors[] = {
        std::make_shared<Anchor>(0, 0, Anchor::LEFT, Anchor::TOP, Anchor::RIGHT, Anchor::TOP),
        std::make_shared<Anchor>(0, 0, Anchor::LEFT, Anchor::CENTER, Anchor::LEFT, Anchor::CENTER),
    };
    for (const auto& anchor : anchors) {
        // Builds and shows a box with the given border. The size is set before the anchor and the
        // display, because both place the arrow and use the border to do it.
        auto shown = [&](int32_t border) {
            auto box = vx::VxSprite::create<VxUITooltip>(100, 50);
            box->get_style()->borderSize = border;
            // Each box gets its own copy of the anchor, so what one box does to it can't influence
            // the box it is compared with.
            box->set_anchor(anchor->clone());
            box->show(*widget, "Title", "Body");
            return box;
        };
        auto notSet = shown(-1), none = shown(0);
        const std::string which = anchor->x->flush;
        EXPECT_EQ(notSet->arrow()->x, none->arrow()->x) << which;
        EXPECT_EQ(notSet->arrow()->y, none->arrow()->y) << which;
        EXPECT_EQ(notSet->background()->x, none->background()->x) << which;
        // The outline normally starts a border width before the arrow. Taken literally, -1 would
        // put it one pixel after the arrow; counted as no border, it sits exactly on the arrow.
        EXPECT_EQ(notSet->arrowOutline()->x, notSet->arrow()->x) << which;
        EXPECT_EQ(notSet->arrowOutline()->y, notSet->arrow()->y) << which;
    }
}
