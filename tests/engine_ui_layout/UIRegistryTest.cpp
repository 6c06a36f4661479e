// The UI group and the layout's registries, variables, modes and params, without a screen.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/interfaces/IVxUIClickable.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "platform/runtime/Factory.h"
#include "tests/engine_ui_util/UITestFixture.h"

namespace {

using vx::VxSprite;
using vx::VxUI;
using vx::VxUIGroup;

// A sized sprite that is a widget.
class Widget : public VxSprite, public vx::IVxUIWidget {
public:
    // The graphic gives the sprite a real size, which the bounds and replacement tests measure. A
    // bare sprite would have nothing to count.
    Widget(double x, double y, int w, int h) : VxSprite(x, y) { makeGraphic(w, h, 0xFFFFFFFF); }
};

// Each call makes a new widget, so two results differ by pointer even when their position and size
// are equal. The tests rely on this to tell members apart.
std::shared_ptr<Widget> widget(double x = 0, double y = 0, int w = 10, int h = 10) {
    return VxSprite::create<Widget>(x, y, w, h);
}

// A widget that can be told to ignore the pointer.
class Clickable : public Widget, public vx::IVxUIClickable {
public:
    Clickable() : Widget(0, 0, 10, 10) {}
};

// A group that records what its size setters were given.
class SizeRecordingGroup : public VxUIGroup {
public:
    // The setters only record and do not call the base, so the group itself is not resized. The
    // starting value of -1 cannot be a measured size and therefore means "not called yet".
    double set_width(double value) override { return widthSet = value; }
    double set_height(double value) override { return heightSet = value; }
    double widthSet = -1, heightSet = -1;
};

class UIRegistryTest : public UITest {
protected:
    // The node and the event getter are both empty and load() is not called, so the layout holds
    // only what the test adds. A parent is needed only for tests of the fallback lookups.
    std::shared_ptr<VxUI> layout(std::shared_ptr<VxUI> parent = nullptr) {
        return VxSprite::create<VxUI>(platform::XmlNode(), std::weak_ptr<vx::IEventGetter>(), parent);
    }
};

TEST_F(UIRegistryTest, GroupDefaultsAndDirectMembership) {
    auto group = VxSprite::create<VxUIGroup>();
    EXPECT_TRUE(group->broadcastToVxUI);
    EXPECT_TRUE(group->autoBounds);
    EXPECT_TRUE(group->name.empty());
    auto inner = VxSprite::create<VxUIGroup>();
    auto deep = widget(), direct = widget();
    inner->add(deep);
    group->add(inner);
    group->add(direct);
    EXPECT_TRUE(group->hasThis(direct.get()));
    EXPECT_FALSE(group->hasThis(deep.get())) << "nested groups are not searched";
    // The null goes straight into the member list, because a group can hold empty slots that its
    // loops must step over.
    group->group->members->push_back(nullptr);
    group->setScrollFactor(0.5, 0.25);  // the empty slot is skipped
    EXPECT_EQ(direct->scrollFactor->x(), 0.5);
    EXPECT_EQ(group->scrollFactor->x(), 1) << "the group's own is left alone";

    // The string is a lookup key that has to match the registered name exactly. The two arguments
    // become x and y, and the last check shows that they may be left out.
    auto named = std::dynamic_pointer_cast<VxUIGroup>(
        platform::Factory::create("vx.addons.ui.VxUIGroup", {platform::Dynamic(3), platform::Dynamic(4)}));
    ASSERT_NE(named, nullptr) << "made by its dotted name with (X, Y)";
    EXPECT_EQ(named->x, 3);
    EXPECT_EQ(named->y, 4);
    EXPECT_NE(std::dynamic_pointer_cast<VxUIGroup>(platform::Factory::create("vx.addons.ui.VxUIGroup")), nullptr);
}

TEST_F(UIRegistryTest, BoundsCountWidgetSizesButOnlySpritePositions) {
    auto group = VxSprite::create<SizeRecordingGroup>();
    group->autoBounds = false;
    group->add(widget(10, 20, 30, 40));
    EXPECT_EQ(group->widthSet, -1) << "no bounds without autoBounds";
    auto plain = VxSprite::create(100, 5);
    plain->makeGraphic(50, 50);
    group->add(plain);
    vx::VxRect rect;
    // The widget spans x 10 to 40 and y 20 to 60. The plain sprite is no widget, so it counts as
    // the bare point (100, 5) despite its 50 x 50 graphic. That gives a width of 100 - 10 = 90 and
    // a height of 60 - 5 = 55. Counting the graphic would make the width 140.
    group->calcBounds(&rect);
    EXPECT_EQ(rect.x, 10);
    EXPECT_EQ(rect.y, 5);
    EXPECT_EQ(group->widthSet, 90);
    EXPECT_EQ(group->heightSet, 55);

    auto empty = VxSprite::create<SizeRecordingGroup>();
    vx::VxRect untouched(1, 2, 3, 4);
    // With no members the group's size is set to zero, but the caller's rectangle is not written.
    // A caller must not take its old contents for a result.
    empty->calcBounds(&untouched);
    EXPECT_EQ(empty->widthSet, 0);
    EXPECT_EQ(empty->heightSet, 0);
    EXPECT_EQ(untouched.width, 3);
}

// Lookups on a layout that was never loaded must answer with null, nullopt or false, since callers
// may ask before any XML arrives. The same holds after destroy().
TEST_F(UIRegistryTest, RegistriesExistBeforeAnyLoad) {
    auto ui = layout();
    EXPECT_EQ(ui->getAsset("x"), nullptr);
    EXPECT_FALSE(ui->getAssetsWithTag("t").has_value());
    auto a = widget();
    EXPECT_TRUE(ui->addAsset(a, "a"));
    EXPECT_FALSE(ui->addAsset(widget(), "a")) << "duplicate ids are refused";
    EXPECT_EQ(ui->getAsset("a"), a);
    // A refused widget must not enter the member list either, so the length stays at 1 after two
    // calls.
    EXPECT_EQ(ui->get_length(), 1);
    EXPECT_EQ(ui->getVariable("v"), std::nullopt);
    EXPECT_FALSE(ui->getMode("m"));
    ui->destroy();
    EXPECT_EQ(ui->getAsset("a"), nullptr);
}

TEST_F(UIRegistryTest, LookupsFallBackToTheParentLayout) {
    auto parent = layout();
    auto child = layout(parent);
    auto a = widget();
    parent->addAsset(a, "a");
    parent->addGroup("g");
    parent->setVariable("v", "1");
    // The second argument of getAsset, like the last one of checkVariable below, decides whether
    // the parent is asked. It is on by default, so a child sees its parent's ids unless told
    // otherwise.
    EXPECT_EQ(child->getAsset("a"), a);
    EXPECT_EQ(child->getAsset("a", false), nullptr);
    EXPECT_TRUE(child->hasAsset("a"));
    EXPECT_NE(child->getGroup("g"), nullptr);
    EXPECT_TRUE(child->checkVariable("v", "1", "int"));
    EXPECT_FALSE(child->checkVariable("v", "1", "int", "==", false));
    // Removal does not climb as lookup does. A child can find its parent's widget but cannot take
    // it away, so the parent still has it afterwards.
    EXPECT_EQ(child->removeAsset("a"), nullptr) << "only the own index";
    EXPECT_EQ(parent->getAsset("a"), a);
    // A widget aimed at a parent's group lands there.
    auto b = widget();
    // The child has no group "g" of its own. The final true lets the search for the group reach
    // the parent, and the widget becomes a member there.
    child->addAsset(b, "b", "g", true);
    EXPECT_TRUE(parent->getGroup("g")->hasThis(b.get()));
}

TEST_F(UIRegistryTest, ShowingHidingAndToggling) {
    auto ui = layout();
    auto a = widget(), b = widget(), c = widget();
    ui->addAsset(a, "a");
    ui->addAsset(b, "b");
    ui->addAsset(c, "c");
    ui->showAsset("a", false);
    EXPECT_FALSE(a->visible);
    EXPECT_FALSE(a->active) << "showAsset takes active from visible";
    ui->showThing("b", false);
    EXPECT_FALSE(b->visible);
    EXPECT_TRUE(b->active) << "showThing leaves active alone";
    // A list of ids is split at the commas, and the third argument also sets active. Widget a was
    // made inactive by showAsset above, so finding it active again shows that the argument took
    // effect.
    ui->showThing("a,b", true, true);
    EXPECT_TRUE(a->visible && a->active && b->visible);
    ui->showThing("*", false);
    EXPECT_FALSE(a->visible || b->visible || c->visible);

    auto both = widget();
    ui->addAsset(both, "both");
    auto group = ui->addGroup("both");
    // toggleShow returns the new visibility: the widget starts visible, so the first call gives
    // false. An unknown id gives false as well, so the result alone does not tell a hidden widget
    // from a missing one.
    EXPECT_TRUE(ui->toggleShow("both") == false && !both->visible);
    EXPECT_TRUE(group->visible) << "a widget of the id wins over a group";
    EXPECT_FALSE(ui->toggleShow("nothing"));
}

TEST_F(UIRegistryTest, OrderingReplacingAndRemoving) {
    auto ui = layout();
    auto a = widget(), b = widget(), c = widget();
    ui->addAsset(a, "a");
    ui->addAsset(b, "b");
    ui->addAsset(c, "c");
    // The back is the start of the member list and the front is its end, so both calls only
    // reorder members.
    ui->sendToBack("c");
    EXPECT_EQ(ui->get_members()->front(), c);
    ui->sendToFront("c");
    EXPECT_EQ(ui->get_members()->back(), c);

    auto old = widget(10, 0, 100, 20);
    ui->addAsset(old, "old");
    auto fresh = widget(0, 0, 40, 20);
    // The new widget is centred on the old one: the old centre is 10 + 100 / 2 = 60, and 60 - 40 /
    // 2 gives x = 40. The result is null because the old widget is destroyed by default and there
    // is nothing left to hand back.
    EXPECT_EQ(ui->replaceAsset("old", fresh), nullptr);
    EXPECT_EQ(fresh->x, 40);
    EXPECT_EQ(ui->getAsset("old"), fresh);
    EXPECT_FALSE(old->exists) << "destroyed";
    EXPECT_EQ(ui->get_members()->back(), fresh) << "in the old widget's slot";

    const int before = ui->get_length();
    // Passing false keeps the widget alive and returns it to the caller. Its slot is cut out of
    // the list, not left empty, so the length drops from 4 to 3.
    EXPECT_EQ(ui->removeAsset("b", false), b);
    EXPECT_EQ(ui->getAsset("b"), nullptr);
    EXPECT_FALSE(ui->hasThis(b.get()));
    EXPECT_EQ(ui->get_length(), before - 1);
}

TEST_F(UIRegistryTest, TagsListTheirWidgetsOnce) {
    auto ui = layout();
    auto a = widget(), b = widget();
    ui->addAsset(a, "a");
    ui->addAsset(b, "b");
    ui->_addTags({"red", "big"}, "a");
    // The repeated tag must not list b twice. The result keeps the order in which the widgets were
    // tagged, a before b.
    ui->_addTags({"red", "red"}, "b");
    auto red = ui->getAssetsWithTag("red");
    ASSERT_TRUE(red.has_value());
    EXPECT_EQ(*red, (std::vector<VxUI::Widget>{a, b}));
}

TEST_F(UIRegistryTest, ConditionTextsSplitOnTheLongestOperator) {
    struct Case {
        std::string text;
        std::optional<std::string> variable, op, value;
    };
    // A shorter match would leave part of the operator in the value: "a!==b" split on "!=" would
    // give "=b". A case without a variable expects the parse to yield nothing, as for "plain",
    // which has no operator.
    const Case cases[] = {
        {"lang!=en", "lang", "!=", "en"}, {"lang==en", "lang", "==", "en"}, {"lang=en", "lang", "=", "en"},
        {"n<=3", "n", "<=", "3"},         {"n>=3", "n", ">=", "3"},         {"a!==b", "a", "!==", "b"},
        {"n<3", "n", "<", "3"},           {"plain", std::nullopt, {}, {}},
    };
    for (const Case& c : cases) {
        auto parsed = VxUI::parseVarValue(c.text);
        ASSERT_EQ(parsed.has_value(), c.variable.has_value()) << c.text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->variable, *c.variable) << c.text;
        EXPECT_EQ(parsed->op, *c.op) << c.text;
        EXPECT_EQ(parsed->value, *c.value) << c.text;
    }
}

TEST_F(UIRegistryTest, ParamsComeOutInSortOrder) {
    // A param without a sort comes before sort 0, so the Bool leads although it stands second in
    // the document. The order is then 2.5 (sort 0), 7 (sort 2) and the hex value (sort 5). Type
    // names match in either letter case.
    auto params = VxUI::getParams(node(R"(<button>
        <param type="int" value="7" sort="2"/>
        <param type="Bool" value="1"/>
        <param type="string" sort="0"/>
        <param type="float" value="2.5" sort="0"/>
        <param type="hex" value="0xFF00FF00" sort="5"/>
    </button>)"));
    ASSERT_TRUE(params.isArray());
    auto list = params.arrayRef();
    ASSERT_EQ(list->size(), 4u) << "a param without a value is skipped";
    EXPECT_EQ((*list)[0].asBool(), true);
    EXPECT_EQ((*list)[1].asFloat(), 2.5);
    EXPECT_EQ((*list)[2].asInt(), 7);
    // The colour is held as a signed int, where 0xFF00FF00 is negative, so it is cast back to
    // unsigned before comparing.
    EXPECT_EQ(uint32_t((*list)[3].asInt()), 0xFF00FF00u);
    // A node without params gives null, not an empty array, so callers must test for null before
    // reading the list.
    EXPECT_TRUE(VxUI::getParams(node("<button/>")).isNull());
    EXPECT_THROW(VxUI::getParams(node(R"(<b><param type="color" value="nope"/></b>)")), std::runtime_error);
}

TEST_F(UIRegistryTest, ModesShowAndHideAndSetTheirNameOnce) {
    auto ui = layout();
    // The variable is declared as "Lang" but read back as "lang", so ids are lowered on loading.
    // The default mode takes its name here, before a and b exist, so it has no effect on them.
    ui->load(platform::XmlNode::parse(R"(<data>
        <variable id="Lang" value="en"/>
        <mode id="first"><hide id="a"/><show id="b" active="false"/></mode>
        <mode id="second" is_default="true"><show id="a"/><hide id="b"><load_if variable="lang==fr"/></hide></mode>
    </data>)").firstElement());
    EXPECT_EQ(ui->getVariable("lang"), "en");
    EXPECT_EQ(ui->get_currMode(), "second") << "the default mode is set after loading";
    auto a = widget(), b = widget();
    ui->addAsset(a, "a");
    ui->addAsset(b, "b");
    ui->set_currMode("first");
    EXPECT_FALSE(a->visible);
    EXPECT_TRUE(b->visible);
    EXPECT_FALSE(b->active);
    // Only the show of a applies. Since lang is "en", the hide of b is skipped, and b keeps the
    // visibility that "first" gave it.
    ui->setMode("second");
    EXPECT_TRUE(a->visible);
    EXPECT_TRUE(b->visible) << "its hide waits for lang fr";
    a->set_visible(false);
    ui->setMode("second");
    EXPECT_FALSE(a->visible) << "the current mode is not applied again";
    // An id without a mode still becomes the current name, which means that a later
    // setMode("first") counts as a change.
    ui->setMode("unknown");
    EXPECT_EQ(ui->get_currMode(), "unknown");

    auto child = ui->createUI();
    ui->addAsset(child, "child");
    // With a target id the mode goes to that nested layout, which was given no modes of its own.
    // The calling layout records the name too.
    ui->setMode("first", "child");
    EXPECT_EQ(child->get_currMode(), "first");
    EXPECT_EQ(ui->get_currMode(), "first");
}

TEST_F(UIRegistryTest, LoadConditionsTestAspectRatioAndVariables) {
    // The engine is 640 x 480: a ratio of 1.333.
    struct Case {
        const char* condition;
        bool passes;
    };
    // With a tolerance, 1.333 is compared by distance: it is 0.133 above 1.2 and 0.167 below 1.5.
    // Without one, a ratio does not exclude any screen, so 1.78 passes. Resolution tolerances
    // include their limit: 630 and 490 are each exactly 10 away.
    const Case cases[] = {
        {R"(<load_if aspect_ratio="1.78"/>)", true},
        {R"(<load_if aspect_ratio="1.78" tolerance="0.1"/>)", false},
        {R"(<load_if aspect_ratio="1.3" tolerance="0.1"/>)", true},
        {R"(<load_if aspect_ratio="1.3" tolerance="0.1" is="false"/>)", false},
        // One-sided tolerances: only the side the screen lies on counts.
        {R"(<load_if aspect_ratio="1.2" tolerance_plus="0.1"/>)", false},
        {R"(<load_if aspect_ratio="1.2" tolerance_plus="0.2"/>)", true},
        {R"(<load_if aspect_ratio="1.2" tolerance_minus="0.01"/>)", true},
        {R"(<load_if aspect_ratio="1.5" tolerance_minus="0.1"/>)", false},
        {R"(<load_if aspect_ratio="1.5" tolerance_plus="0.01"/>)", true},
        {R"(<load_if resolution="640,480"/>)", true},
        {R"(<load_if resolution="1280,720"/>)", false},
        {R"(<load_if resolution="630,490" tolerance="10,10"/>)", true},
        {R"(<load_if resolution="630,480" tolerance="5,5"/>)", false},
        // Every test present must give the expected result.
        {R"(<load_if aspect_ratio="1.78" resolution="640,480" is="false"/>)", false},
        {R"(<load_if aspect_ratio="1.78" tolerance="0.1" resolution="1280,720" is="false"/>)", true},
        {R"(<load_if variable="mode==hard"/>)", true},
        {R"(<load_if variable="mode!=hard"/>)", false},
        {R"(<load_if variable="missing==x"/>)", false},
        {R"(<load_if brindledef="linux"/>)", true},
        {R"(<load_if brindledef="windows"/>)", false},
        {R"(<load_if brindledef="windows" value="false"/>)", true},
        {R"(<load_if brindledef="linux" value="false" is="false"/>)", true},
    };
    auto ui = layout();
    ui->setVariable("mode", "hard");
    for (const Case& c : cases) {
        // The condition is wrapped because _loadTest reads the load_if children of the node it is
        // given, not the node itself.
        auto wrapped = node(std::string("<text>") + c.condition + "</text>");
        EXPECT_EQ(ui->_loadTest(wrapped), c.passes) << c.condition;
    }
    // A load_if with children is a block, not a condition.
    EXPECT_TRUE(ui->_loadTest(node(R"(<text><load_if aspect_ratio="9" tolerance="0"><a/></load_if></text>)")));
}

TEST_F(UIRegistryTest, ConditionalChangesNeedALocaleOrBuildFlagChild) {
    auto ui = layout();
    auto onlyWindow = node(R"(<text width="1"><window id="640,480"><change width="2"/></window></text>)");
    EXPECT_EQ(ui->applyNodeConditionals(onlyWindow), onlyWindow) << "window alone changes nothing";
    // Once a build flag child is present, the window child is applied as well, so both changes
    // land. They are made on a copy, which keeps the loaded document reusable.
    auto withFlag = node(R"(<text width="1"><brindledef id="linux"><change height="5"/></brindledef>
        <window id="640,480"><change width="2"/></window></text>)");
    auto changed = ui->applyNodeConditionals(withFlag);
    EXPECT_EQ(changed.get("width"), "2");
    EXPECT_EQ(changed.get("height"), "5");
    EXPECT_EQ(withFlag.get("width"), "1") << "the document is left as it was";
}

TEST_F(UIRegistryTest, CleanupFreesTheLayoutsBitmapsThenRecordsNothing) {
    auto ui = layout();
    auto& cache = vx::BitmapCache::instance();
    auto first = cache.create(2, 2, 0, false, std::string("first"));
    ui->addToCleanup("first");
    ui->cleanup();
    EXPECT_FALSE(cache.checkCache("first"));
    auto later = cache.create(2, 2, 0, false, std::string("later"));
    ui->addToCleanup("later");
    ui->addToScaledAssets("later");
    ui->cleanup();
    EXPECT_TRUE(cache.checkCache("later")) << "after cleanup nothing more is recorded";
}

TEST_F(UIRegistryTest, InputWaitsForTheSafeDelay) {
    auto ui = layout();
    auto a = widget();
    a->velocity->set(60, 0);
    ui->add(a);
    // The first step of 0.005 s is shorter than the delay and the next one outlasts it. The global
    // elapsed and the argument are set alike so that both clocks agree. At 60 pixels a second,
    // 0.02 s moves the widget by about 1.2 pixels.
    vx::VxG::elapsed = 0.005;
    ui->update(0.005);
    EXPECT_TRUE(ui->do_safe_input_delay);
    EXPECT_EQ(a->x, 0) << "members wait";
    vx::VxG::elapsed = 0.02;
    ui->update(0.02);
    EXPECT_FALSE(ui->do_safe_input_delay);
    EXPECT_GT(a->x, 0) << "updated in the same frame the delay ran out";
}

TEST_F(UIRegistryTest, AnOpenDropDownHoldsEveryOtherClickableOffThePointer) {
    auto ui = layout();
    auto menu = VxSprite::create<vx::VxUIDropDownMenu>();
    auto other = VxSprite::create<vx::VxUIDropDownMenu>();
    auto loose = VxSprite::create<Clickable>();
    auto nested = VxSprite::create<Clickable>();
    auto group = VxSprite::create<VxUIGroup>();
    group->add(nested);
    for (const std::shared_ptr<VxSprite>& member : std::vector<std::shared_ptr<VxSprite>>{menu, other, loose, group})
        ui->add(member);
    // The flags are read anew on each call, in the order menu, other, loose, nested.
    auto suppressed = [&] {
        return std::vector<bool>{menu->skipButtonUpdate, other->skipButtonUpdate, loose->skipButtonUpdate,
                                 nested->skipButtonUpdate};
    };

    ui->set_focus(loose);
    EXPECT_EQ(suppressed(), (std::vector<bool>{false, false, false, false})) << "only a menu's focus suppresses";
    ui->set_focus(menu);
    EXPECT_EQ(ui->get_focus(), menu);
    EXPECT_EQ(suppressed(), (std::vector<bool>{false, true, true, true})) << "groups pass it to their members";
    // Focus moves from one menu to the other without a null between. The old menu has to become
    // suppressed and the new one released in the same call.
    ui->set_focus(other);
    EXPECT_EQ(suppressed(), (std::vector<bool>{true, false, true, true})) << "the new menu is the exception";
    ui->set_focus(nullptr);
    EXPECT_EQ(suppressed(), (std::vector<bool>{false, false, false, false})) << "losing focus lifts it from all";
}

}  // namespace
