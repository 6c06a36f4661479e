// Loading layout documents: registries, templates, injections, includes, conditions,
// modes, failure checks and the post-load pass.
#include <algorithm>

#include "engine/ui/layout/VxUIXmlValue.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "tests/engine_ui_layout/UILayoutTestSupport.h"

namespace {

using vx::VxUI;

TEST_F(UILayoutTest, NoDocumentOnlyFinishesLoading) {
    auto ui = vx::VxSprite::create<VxUI>(platform::XmlNode(), owner);
    EXPECT_TRUE(owner->events.empty()) << "made without a document, nothing is loaded";
    // An empty node still runs the load to its end, so the owner hears finish_load, but no screen
    // region is made.
    ui->load({});
    EXPECT_EQ(owner->events, std::vector<std::string>{"finish_load"});
    EXPECT_FALSE(ui->hasAsset("screen"));
}

TEST_F(UILayoutTest, RootsHaveAScreenRegionAndChildrenDoNot) {
    auto ui = layout(R"(<data><layout id="inner"><sprite id="dot" width="4" height="4"/></layout></data>)");
    EXPECT_EQ(rect(ui->getAsset("screen")), "0,0,640,480");
    auto inner = std::dynamic_pointer_cast<VxUI>(ui->getAsset("inner"));
    ASSERT_NE(inner, nullptr);
    // The false keeps the lookup inside the child. The root does own a screen region, so a search
    // that went on to the parent could find that one.
    EXPECT_FALSE(inner->hasAsset("screen", false));
    EXPECT_NE(inner->getAsset("dot"), nullptr);
    EXPECT_EQ(owner->events, (std::vector<std::string>{"finish_load", "finish_load"}))
        << "the child's own finish_load is forwarded by the parent";

    // Pairs of an override and the screen rectangle it should give. Had the second been resized
    // before centring, its x would be (640 - 320) / 2 = 160. The third asks for a ratio of 9 with
    // no tolerance, which 640 by 480 does not meet, so the region keeps its full size.
    const std::pair<const char*, const char*> overrides[] = {
        {R"(<screen_override x="10" width="320" height="200"/>)", "10,0,320,200"},
        // Placed before it is resized: centred while still as wide as the game.
        {R"(<screen_override center_x="true" width="320"/>)", "0,0,320,480"},
        {R"(<screen_override width="320"><load_if aspect_ratio="9" tolerance="0"/></screen_override>)",
         "0,0,640,480"},
    };
    for (const auto& [node, expected] : overrides)
        EXPECT_EQ(rect(layout(std::string("<data>") + node + "</data>")->getAsset("screen")), expected) << node;
}

TEST_F(UILayoutTest, IdsAreLowerCasedAndNamesFallBackToIds) {
    // An empty name counts as no name, so the second sprite is also known by its id in lower case.
    auto ui = layout(R"(<data><sprite id="Title" width="5" height="5"/><sprite name="" id="Other" width="5" height="5"/>
                     <sprite id="tagged" tags="a,b" width="5" height="5"/></data>)");
    ASSERT_NE(ui->getAsset("title"), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<vx::IVxUIWidget>(ui->getAsset("title"))->name, "title");
    EXPECT_NE(ui->getAsset("other"), nullptr);
    ASSERT_TRUE(ui->getAssetsWithTag("b"));
    EXPECT_EQ(ui->getAssetsWithTag("b")->front(), ui->getAsset("tagged"));
}

TEST_F(UILayoutTest, TagsAreSplitWithoutTrimmingAndAReusedIdTakesOverItsEntry) {
    auto ui = layout(R"(<data><sprite id="one" tags="a, b,a" width="1" height="1"/>
        <sprite id="two" tags="a" width="2" height="2"/><sprite id="one" tags="a,c" width="3" height="3"/></data>)");
    // The first widget has to be searched for by its width, since its id now leads to the later
    // one. The list may hold empty places, hence the null test.
    const auto first = std::find_if(ui->get_members()->begin(), ui->get_members()->end(),
                                    [](const auto& m) { return m && m->get_width() == 1; });
    EXPECT_NE(first, ui->get_members()->end()) << "the earlier widget stays on screen";
    EXPECT_EQ(ui->getAsset("one")->get_width(), 3) << "the index holds the later one";
    const auto tagA = ui->getAssetsWithTag("a");
    ASSERT_TRUE(tagA);
    // The id "one" is given the tag "a" three times, twice by the first node and once by the
    // second, yet it is listed once. The list leads to the widget that now holds the id, not to
    // the one that was tagged first.
    EXPECT_EQ(*tagA, (std::vector<VxUI::Widget>{ui->getAsset("one"), ui->getAsset("two")})) << "each id once";
    // The space after the comma is part of the tag. It came from the replaced widget, so tags of
    // an earlier holder of an id stay in force for the later one.
    EXPECT_TRUE(ui->getAssetsWithTag(" b"));
    EXPECT_FALSE(ui->getAssetsWithTag("b"));
    EXPECT_TRUE(ui->getAssetsWithTag("c"));
}

TEST_F(UILayoutTest, GlobalsAndSendToApplyOnceEveryWidgetExists) {
    auto ui = layout(R"(<data><sprite id="a" width="4" height="4" num_id="7" alpha="0.5" active="false"/>
        <sprite id="b" width="4" height="4" send_to="back" visible="0"/>
        <sprite id="c" width="4" height="4" send_to="top"/><sprite id="d" width="4" height="4"/></data>)");
    const auto a = ui->getAsset("a"), b = ui->getAsset("b"), c = ui->getAsset("c"), d = ui->getAsset("d");
    EXPECT_EQ(a->ID, 7);
    EXPECT_DOUBLE_EQ(a->alpha, 0.5);
    EXPECT_FALSE(a->active);
    EXPECT_TRUE(a->visible);
    EXPECT_FALSE(b->visible);
    const auto& members = *ui->get_members();
    // Had b been moved while it was being built, it would already have been placed. The order is
    // settled after the last widget instead, which is why c can also end up in front of d.
    EXPECT_EQ(members.front(), b) << "behind the screen region too";
    EXPECT_EQ(members.back(), c) << "in front of the later widget d";
    EXPECT_NE(std::find(members.begin(), members.end(), d), members.end());

    // The group has no members, and it is the group itself that moves to the end of the list, past
    // the sprite that was written after it.
    auto grouped = layout(R"(<data><group id="g" send_to="front"/><sprite id="s" width="4" height="4"/></data>)");
    EXPECT_EQ(grouped->get_members()->back(), grouped->getGroup("g")) << "a group node is sent too";
}

TEST_F(UILayoutTest, AttributesComeFromTheNodeThenItsDefaultThenItsDefinition) {
    auto ui = layout(R"(<data>
        <default id="sprite" width="100"/>
        <definition id="big" width="200" height="40" alpha="0.5"/>
        <sprite id="plain" use_def="big"/>
        <sprite id="own" use_def="big" width="150"/>
    </data>)");
    // The width of 100 comes from the sprite default, although the definition says 200. The
    // default names no height, so 40 is taken from the definition.
    EXPECT_EQ(rect(ui->getAsset("plain")), "0,0,100,40");
    EXPECT_EQ(rect(ui->getAsset("own")), "0,0,150,40");
    EXPECT_DOUBLE_EQ(ui->getAsset("own")->alpha, 1.0) << "globals read the node as written";
}

TEST_F(UILayoutTest, MergingPutsTheNodesChildrenFirstInReverseOrder) {
    // The node's params are put at the front one after another, so 1 and 2 come out as 2, 1,
    // followed by the definition's 3. The merged node keeps the tag of the first argument, and its
    // name is the id in lower case.
    auto merged = VxUI::consolidateData(
        node(R"(<button id="B"><param value="1"/><param value="2"/></button>)"),
        node(R"(<definition id="d" width="5"><param value="3"/></definition>)"));
    std::vector<std::string> values;
    for (const auto& p : merged.elementsNamed("param")) values.push_back(*p.get("value"));
    EXPECT_EQ(values, (std::vector<std::string>{"2", "1", "3"}));
    EXPECT_EQ(merged.name(), "button");
    EXPECT_EQ(merged.get("name"), "b");
    EXPECT_EQ(merged.get("width"), "5");

    // With the third argument set, children of the same tag are merged into one instead of
    // standing side by side. The node's x of 4 beats the definition's 1, and y, which the node
    // lacks, is filled in as 2.
    auto combined = VxUI::consolidateData(node(R"(<tooltip><title x="4"/></tooltip>)"),
                                          node(R"(<definition><title x="1" y="2"/></definition>)"), true);
    ASSERT_EQ(combined.elementsNamed("title").size(), 1u);
    EXPECT_EQ(combined.elementsNamed("title").front().get("x"), "4");
    EXPECT_EQ(combined.elementsNamed("title").front().get("y"), "2");
    EXPECT_EQ(VxUI::consolidateData({}, {}), platform::XmlNode()) << "nothing merged with nothing";
}

TEST_F(UILayoutTest, InjectionsAndIncludesReadOtherDocuments) {
    writeFile("assets/xml/parts.xml", R"(<data><sprite id="injected" width="3" height="3"/><inject id="more"/></data>)");
    writeFile("assets/xml/more.xml", R"(<data><sprite id="nested" width="2" height="2"/></data>)");
    writeFile("assets/xml/lib.xml", R"(<data><definition id="wide" width="300" height="7"/>
        <definition id="shared" width="11" height="11"/><default id="sprite" height="9"/></data>)");
    // The include brings in definitions and defaults, the injections bring in widgets. The
    // document "missing" was not written, and loading has to carry on past it.
    auto ui = layout(R"(<data><include id="lib"/><inject id="parts"/><inject id="missing"/>
        <definition id="shared" width="22" height="22"/>
        <sprite id="a" use_def="wide"/><sprite id="b" use_def="shared"/><sprite id="c" width="1"/></data>)");
    EXPECT_NE(ui->getAsset("injected"), nullptr);
    EXPECT_NE(ui->getAsset("nested"), nullptr) << "injected content may inject again";
    EXPECT_EQ(rect(ui->getAsset("a")), "0,0,300,9") << "the included default beats the definition";
    // The height of 9 shows that the order is the same for local definitions: the included sprite
    // default comes before the 22 in "shared".
    EXPECT_EQ(rect(ui->getAsset("b")), "0,0,22,9") << "a local definition wins over an included one";
    EXPECT_EQ(rect(ui->getAsset("c")), "0,0,1,9") << "included defaults apply";
    // Included definitions are stored under a prefix, so a local one with the same id does not
    // overwrite them. use_def still finds them by the plain id, as "wide" does above.
    EXPECT_TRUE(ui->getDefinition("include:wide"));
}

TEST_F(UILayoutTest, AMalformedInjectedDocumentIsDroppedAndLoadingGoesOn) {
    writeFile("assets/xml/broken.xml", "<data><sprite");
    auto ui = layout(R"(<data><inject id="broken"/><sprite id="after" width="2" height="2"/></data>)");
    // The broken document costs the layout just its own content, and the nodes written after the
    // injection are still built.
    EXPECT_NE(ui->getAsset("after"), nullptr);
    EXPECT_EQ(owner->events, std::vector<std::string>{"finish_load"});
}

TEST_F(UILayoutTest, LoadConditionsVariablesAndBlocks) {
    // 640 x 480: ratio 1.333.
    auto ui = layout(R"(<data>
        <variable id="lang" value="fr"/>
        <sprite id="any_ratio" width="1" height="1"><load_if aspect_ratio="1.78"/></sprite>
        <sprite id="wide_only" width="1" height="1"><load_if aspect_ratio="1.78" tolerance="0.1"/></sprite>
        <sprite id="not_wide" width="1" height="1"><load_if aspect_ratio="1.78" tolerance="0.1" is="false"/></sprite>
        <sprite id="french" width="1" height="1"><load_if variable="lang==fr"/></sprite>
        <sprite id="german" width="1" height="1"><load_if variable="lang==de"/></sprite>
        <sprite id="res" width="1" height="1"><load_if resolution="640,480"/></sprite>
        <load_if variable="lang!=fr"><sprite id="in_block" width="1" height="1"/></load_if>
        <sprite id="parent" width="1" height="1"><load_if variable="lang==de"><x/></load_if></sprite>
    </data>)");
    // The ratios differ by 1.78 - 1.333 = 0.447. That is too much for a tolerance of 0.1 but
    // passes when none is given, and is="false" turns the answer round. The load_if inside
    // "parent" has a child of its own, so it is a block and not a condition on the sprite, which
    // is built although the language is not "de".
    const std::vector<std::pair<std::string, bool>> expected{
        {"any_ratio", true}, {"wide_only", false}, {"not_wide", true}, {"french", true},
        {"german", false},   {"res", true},        {"in_block", false}, {"parent", true}};
    for (const auto& [id, present] : expected) EXPECT_EQ(ui->hasAsset(id), present) << id;
}

TEST_F(UILayoutTest, ConditionalChangesNeedALocaleOrBuildFlagChild) {
    auto ui = layout(R"(<data>
        <sprite id="window_only" width="1" height="1"><window id="640,480"><change width="50"/></window></sprite>
        <sprite id="flagged" width="1" height="1"><brindledef id="desktop"><change width="30"/></brindledef>
            <window id="640,480"><change height="20"/></window></sprite>
    </data>)");
    // The window matches the game's size, but without a locale or build flag child beside it the
    // node's changes are not looked at.
    EXPECT_EQ(rect(ui->getAsset("window_only")), "0,0,1,1");
    // The build flag sets the width to 30. Its presence also lets the window change take effect,
    // which sets the height to 20.
    EXPECT_EQ(rect(ui->getAsset("flagged")), "0,0,30,20");
}

TEST_F(UILayoutTest, LocaleChangesFollowTheTonguesLocale) {
    auto ui = layout("<data/>");
    const auto data = node(R"(<text width="1" height="1">
        <locale id="en-US"><change width="2"/></locale>
        <locale id="FR-fr"><change width="3" height="4"/></locale>
        <locale id="fr-fr"><change width="5"/></locale>
        <window id="640,480"><change x="9"/></window></text>)");
    struct Case {
        const char* locale;  // null: no tongue
        const char *width, *height;
    };
    // Ids and the locale match without case; a later match overwrites an earlier one. The window
    // change applies in every case, since the node has locale children.
    const Case cases[] = {{nullptr, "1", "1"}, {"fr-FR", "5", "4"}, {"en-US", "2", "1"}, {"de-DE", "1", "1"}};
    for (const auto& c : cases) {
        // A null pointer cannot be turned into the trace text, so the case without a tongue gets a
        // label of its own.
        SCOPED_TRACE(c.locale ? c.locale : "no tongue");
        ui->set_tongue(c.locale ? std::make_shared<LocaleTongue>(c.locale) : nullptr);
        const auto changed = ui->applyNodeConditionals(data);
        EXPECT_EQ(changed.get("width"), c.width);
        EXPECT_EQ(changed.get("height"), c.height);
        EXPECT_EQ(changed.get("x"), "9");
        // The changes go into the returned node. The same data serves each pass of the loop, so a
        // change written into it would spoil the cases that follow.
        EXPECT_EQ(data.get("width"), "1") << "the document is left as it was";
    }
}

TEST_F(UILayoutTest, GroupsModesAndTheDefaultMode) {
    // The modes are written before the widgets they refer to, so the default mode can take effect
    // only once the widgets exist.
    auto ui = layout(R"(<data>
        <group id="panel"/>
        <mode id="compact" is_default="true"><hide id="extra"/><position id="main" x="7" y="8"/></mode>
        <mode id="full"><show id="extra"/><position id="main" x="1"/></mode>
        <sprite id="main" group="panel" width="10" height="10"/>
        <sprite id="extra" group="nowhere" width="10" height="10"/>
    </data>)");
    EXPECT_EQ(ui->get_currMode(), "compact");
    EXPECT_FALSE(ui->getAsset("extra")->visible);
    EXPECT_EQ(rect(ui->getAsset("main")), "7,8,10,10");
    EXPECT_TRUE(ui->getAssetGroup("main"));
    EXPECT_TRUE(ui->hasThis(ui->getAsset("extra").get())) << "an unknown group falls back to the layout";
    ui->setMode("full");
    EXPECT_TRUE(ui->getAsset("extra")->visible);
    // Compact put the sprite at 7, 8. Full adds its x of 1 and names no y, which gives 8, 8.
    // Switching modes therefore does not first return a widget to its original place.
    EXPECT_EQ(rect(ui->getAsset("main")), "8,8,10,10") << "x offsets add up";
}

TEST_F(UILayoutTest, FailureChecksRecordByHowMuch) {
    auto ui = layout(R"(<data><sprite id="panel" width="300" height="10"/>
        <failure target="panel" property="width" compare="&lt;" value="50%"/></data>)");
    EXPECT_TRUE(ui->failed);
    // Half of the 640 wide screen is 320, and the panel's 300 falls short of that by 20.
    EXPECT_DOUBLE_EQ(ui->failed_by, 20);
    auto fine = layout(R"(<data><sprite id="panel" width="300" height="10"/>
        <failure target="panel" property="width" compare="=&gt;" value="10"/></data>)");
    EXPECT_FALSE(fine->failed);
}

TEST_F(UILayoutTest, UnknownNodesAreOfferedToTheOwner) {
    // This sprite is what the owner hands back when asked for a node that the builder does not
    // know.
    owner->answer = vx::VxSprite::create<vx::VxUISprite>(0, 0);
    auto ui = layout(R"(<data><gauge id="g" x="5"/><cursor><list/><list ids="g,none"/></cursor></data>)");
    EXPECT_EQ(owner->requests, (std::vector<std::string>{"ui_get:gauge", "ui_get:cursor"}))
        << "cursor nodes are read after loading; the builder offers them like any unknown node";
    EXPECT_EQ(ui->getAsset("g"), owner->answer);
    // A widget supplied by the owner is placed from the node's attributes, just like one made by
    // the layout.
    EXPECT_EQ(ui->getAsset("g")->x, 5);
    ASSERT_EQ(ui->cursorLists.size(), 2u) << "a list without ids keeps its place";
    EXPECT_TRUE(ui->cursorLists.front().empty());
    // The id "none" matches no widget and is dropped, which leaves g as the sole entry of the
    // second list.
    EXPECT_EQ(ui->cursorLists.back().size(), 1u);
}

TEST_F(UILayoutTest, SetupNodesLeftInTheDocumentAreOfferedAsNodes) {
    auto ui = layout(R"(<data><variable id="v" value="1"/><point_size x="2"/><screen_override width="320"/>
        <definition id="default:x" width="3"/><definition id="kept" width="4"/><gauge id="g" max="9"/></data>)");
    // The ids tell which definition is meant: "default:x" carries the prefix kept for defaults and
    // is refused, while "kept" is stored and causes no request. The requests come in document
    // order.
    EXPECT_EQ(owner->requests, (std::vector<std::string>{"ui_get:variable", "ui_get:point_size",
                                                         "ui_get:screen_override", "ui_get:definition",
                                                         "ui_get:gauge"}))
        << "only the definition that could not be stored is left in the document";
    // The gauge is the last node, so the last request is its own. The node travels wrapped in a
    // dynamic value and has to be unwrapped before its attributes can be read.
    const platform::XmlNode data = vx::VxUIXmlValue::of(owner->requestData.back());
    ASSERT_TRUE(data.isElement()) << "the merged node, not its text";
    EXPECT_EQ(data.get("max"), "9");
    // The second way the node reaches the owner: a list with one entry, the node before any
    // default or definition was merged into it.
    const auto& params = owner->requestParams.back();
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(vx::VxUIXmlValue::of(params.at(0)).name(), "gauge") << "the node as written";
}

TEST_F(UILayoutTest, OnlyTheDocumentsOwnModesGiveTheDefault) {
    writeFile("assets/xml/modes.xml", R"(<data><mode id="injected" is_default="true"/></data>)");
    auto ui = layout(R"(<data><inject id="modes"/><mode id="own"/></data>)");
    EXPECT_TRUE(ui->getMode("injected")) << "the injected mode is stored";
    EXPECT_EQ(ui->get_currMode(), "") << "but not applied as the default";
    // The injected mode is marked as the default here too, and it still gives way to the
    // document's own one.
    auto own = layout(R"(<data><inject id="modes"/><mode id="own" is_default="true"/></data>)");
    EXPECT_EQ(own->get_currMode(), "own");
}

TEST_F(UILayoutTest, InjectionCyclesAndRunawayInjectionsAreRefused) {
    writeFile("assets/xml/self.xml", R"(<data><sprite id="s" width="2" height="2"/><inject id="self"/></data>)");
    writeFile("assets/xml/ping.xml", R"(<data><sprite id="ping" width="2" height="2"/><inject id="pong"/></data>)");
    writeFile("assets/xml/pong.xml", R"(<data><sprite id="pong" width="2" height="2"/><inject id="ping"/></data>)");
    writeFile("assets/xml/part.xml", R"(<data><sprite id="part" width="2" height="2"/></data>)");
    // Every nested layout injects this document twice more.
    writeFile("assets/xml/fan.xml", R"(<data><layout id="l"><inject id="fan"/></layout>
        <layout id="r"><inject id="fan"/></layout></data>)");
    // "self" injects itself directly, while "ping" and "pong" do so by way of each other. In both
    // cases the widgets of the first pass must remain, and just the injection that closes the
    // circle is refused.
    auto ui = layout(R"(<data><inject id="self"/><inject id="ping"/><inject id="part"/><inject id="part"/>
        <sprite id="after" width="2" height="2"/></data>)");
    EXPECT_TRUE(ui->hasAsset("s"));
    EXPECT_TRUE(ui->hasAsset("ping"));
    EXPECT_TRUE(ui->hasAsset("pong"));
    // Both sprites have the same id and the index holds one of them, so hasAsset() could not tell
    // one from two. The members are counted by name instead.
    int parts = 0;
    ui->forEach([&](const std::shared_ptr<vx::VxSprite>& member) {
        if (auto widget = std::dynamic_pointer_cast<vx::IVxUIWidget>(member); widget && widget->name == "part") ++parts;
    });
    EXPECT_EQ(parts, 2) << "the same document twice is no cycle";
    EXPECT_TRUE(ui->hasAsset("after"));
    // A refused cycle raises no error and causes no second notice: the owner hears of a single
    // finished load.
    EXPECT_EQ(owner->events, std::vector<std::string>{"finish_load"});

    // Each level doubles the injections, 2, 4, 8 and so on, and every nested layout starts afresh.
    // A limit counted per layout would not stop this, so reaching the end of the load is the proof
    // here.
    auto fan = layout(R"(<data><inject id="fan"/></data>)");
    EXPECT_TRUE(fan->postLoaded()) << "nested layouts share one budget of injections";
}

TEST_F(UILayoutTest, ChildLayoutsHaveNoTextFallback) {
    // Made without a document so that the fallback can be set before load() builds the texts.
    auto ui = vx::VxSprite::create<VxUI>(platform::XmlNode(), owner);
    ui->getTextFallback = [](const std::string&, const std::string&, bool) { return std::string("fallback"); };
    ui->load(node(R"(<data><text id="t" text="hi"/><layout id="inner"><text id="t" text="hi"/></layout></data>)"));
    // The fallback answers for the parent. The child, which was not given it, returns the text it
    // was asked for.
    EXPECT_EQ(ui->getText("hi"), "fallback");
    auto inner = std::dynamic_pointer_cast<VxUI>(ui->getAsset("inner"));
    ASSERT_NE(inner, nullptr);
    EXPECT_FALSE(inner->getTextFallback);
    EXPECT_EQ(inner->getText("hi"), "hi");
}

TEST_F(UILayoutTest, ANodeThatIsNotAnElementIsAnError) {
    // loadThing() is called directly, without an owner or a document, because the node type is
    // checked before anything is built.
    auto ui = vx::VxSprite::create<VxUI>();
    EXPECT_EQ(errorOf([&] { ui->loadThing("sprite", platform::XmlNode::createPCData("x")); }),
              "Bad node type, expected Element but found PCData");
    // A null node has no type to report, so it is named "null" in the message instead of being
    // passed over, as load() does with an empty document.
    EXPECT_EQ(errorOf([&] { ui->loadThing("sprite", {}); }), "Bad node type, expected Element but found null");
}

}  // namespace
