// The widget builders of layout nodes: sprites, 9-slices, buttons and their skins, label
// styles, check boxes, radio groups and texts; and the pack's built-in layouts.
#include "engine/spritegroup/VxTypedSpriteGroup.h"
#include "engine/ui/util/ButtonLabelStyle.h"
#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UScaledImages.h"
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "platform/text/TextField.h"
#include "tests/engine_ui_layout/UILayoutTestSupport.h"

namespace {

using vx::VxUI;

// Builds small layouts from XML text and checks what the widget builders make of each node: sizes,
// images, skins, colours, labels and tabs. SetUp writes three plain images and copies the default
// skins into the test's asset root, so a node can name its own image or fall back to a default.
// Most tests go through layout(), which loads a whole document, while others call a builder method
// directly on a layout to see its return value. `owner` from the base class receives the events of
// layouts built with it.
class UILoadBuilders : public UILayoutTest {
protected:
    void SetUp() override {
        UILayoutTest::SetUp();
        // The sizes matter more than the colours: "a" and "b" are 16 x 16, which differs from the
        // default skins' sizes checked below, and "pic" is 100 x 50, so scaled sides are easy to
        // work out.
        writePng("assets/gfx/a.png", *platform::BitmapData::create(16, 16, true, 0xFFFF0000));
        writePng("assets/gfx/b.png", *platform::BitmapData::create(16, 16, true, 0xFF00FF00));
        writePng("assets/gfx/pic.png", *platform::BitmapData::create(100, 50, true, 0xFF0000FF));
        // The default skins of the widgets.
        std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx",
                              std::filesystem::copy_options::recursive);
    }
};

TEST_F(UILoadBuilders, SpritesAtTheirOwnSizeScaledOrPlain) {
    // resize_ratio works from whichever side is given: a width of 100 with ratio 2 gives a height
    // of 100/2 = 50, and a height of 60 with ratio 0.5 gives a width of 60/0.5 = 120. For "small",
    // the minimum raises 5 x 5 to 8 x 6. The first <scale> that fits the screen is used, so
    // "scaled" gets 2 x 100 by 2 x 50.
    auto ui = layout(R"(<data>
        <sprite id="own" src="pic"/>
        <sprite id="ratio_h" src="pic" width="100" resize_ratio="2"/>
        <sprite id="ratio_w" src="pic" height="60" resize_ratio="0.5"/>
        <sprite id="rect" width="20" height="10" color="0xFFFF0000"/>
        <sprite id="small" width="5" height="5" color="0xFF000000"><min_size width="8" height="6"/></sprite>
        <sprite id="scaled" src="pic"><scale screen_ratio="1.78"/><scale scale="2"/></sprite>
        <sprite id="zero_ratio" src="pic"><scale screen_ratio="0" tolerance="9"/><scale scale="2"/></sprite>
        <sprite id="missing" src="nothing" width="40"/>
        <sprite id="flat" width="0" height="10"/><sprite id="unsized" color="0xFF000000"/>
    </data>)");
    EXPECT_EQ(rect(ui->getAsset("own")), "0,0,100,50");
    auto h = std::dynamic_pointer_cast<vx::VxUISprite>(ui->getAsset("ratio_h"));
    EXPECT_EQ(rect(h), "0,0,100,50");
    // The width was given, so the height is the side that follows the ratio.
    EXPECT_EQ(h->resize_ratio_axis, vx::VxUISprite::RESIZE_RATIO_Y);
    EXPECT_EQ(rect(ui->getAsset("ratio_w")), "0,0,120,60");
    EXPECT_EQ(rect(ui->getAsset("rect")), "0,0,20,10");
    EXPECT_EQ(rect(ui->getAsset("small")), "0,0,8,6");
    EXPECT_EQ(rect(ui->getAsset("scaled")), "0,0,200,100") << "the 4:3 screen skips the wide node";
    EXPECT_EQ(rect(ui->getAsset("zero_ratio")), "0,0,200,100") << "a ratio of 0 is no screen's, whatever the tolerance";
    EXPECT_NE(ui->getAsset("missing"), nullptr) << "a missing image still gives a widget";
    EXPECT_EQ(rect(ui->getAsset("flat")), "0,0,0,10") << "a side of 0 stays 0";
    EXPECT_EQ(rect(ui->getAsset("unsized")), "0,0,1,1") << "sides left out draw one pixel";
}

TEST_F(UILoadBuilders, ScaledSourcesWithoutAnImageToMeasureAreNotScaled) {
    auto ui = vx::VxSprite::create<VxUI>();
    // With no image there is no size to multiply, so the plain asset path comes back without a
    // size suffix.
    EXPECT_EQ(ui->loadScaledSrc(node(R"(<sprite src="nothing"><scale scale="2"/></sprite>)")),
              vx::U::gfx("nothing"));
    // scale also multiplies a width and height given beside it: 300 x 100 at 0.5 is the same
    // target as 150 x 50, so both nodes give the same key.
    EXPECT_EQ(ui->loadScaledSrc(node(R"(<sprite src="pic"><scale scale="0.5" width="300" height="100"/></sprite>)")),
              ui->loadScaledSrc(node(R"(<sprite src="pic"><scale width="150" height="50"/></sprite>)")));
    // The second <scale> would fit, but the search stops at the first one and returns the unscaled
    // image.
    EXPECT_EQ(ui->loadScaledSrc(node(R"(<sprite src="pic"><scale width="0" height="5"/><scale scale="2"/></sprite>)")),
              vx::U::gfx("pic")) << "a zero target size ends the search";
    // The variant is twice as large as "pic", so the result tells which image was measured: half
    // of the plain 100 x 50 is 50 x 25, while half of the variant would be 100 x 50.
    writePng("assets/gfx/pic_hd.png", *platform::BitmapData::create(200, 100, true, 0xFF00FF00));
    EXPECT_EQ(ui->loadScaledSrc(node(R"(<sprite src="pic"><scale suffix="_hd" scale="0.5"/></sprite>)")),
              vx::U::gfx("pic_hd") + "_50x25") << "the variant, sized from the plain image";
    // Only the height is given; the width follows the image's shape, 25 x 100/50 = 50.
    EXPECT_EQ(ui->loadScaledSrc(node(R"(<sprite src="pic"><scale to_height="25"/></sprite>)")),
              vx::U::gfx("pic") + "_50x25");
    // An empty `smooth` counts as not given, so `antialias` decides. With neither, the second
    // argument does.
    EXPECT_FALSE(VxUI::loadSmooth(node(R"(<x smooth="" antialias="false"/>)"), true));
    EXPECT_TRUE(VxUI::loadSmooth(node("<x/>"), true));
    // The slice numbers were meant for the 16 x 16 image. The scaled image is 32 x 32, so each is
    // doubled: 6 becomes 12 and 11 becomes 22.
    auto slice = VxUI::load9SliceSprite_scaleSub(std::vector<int32_t>{6, 6, 11, 11}, node(R"(<x src="a"/>)"),
                                                 *vx::U::loadScaledImage("a", 32, 32));
    EXPECT_EQ(*slice, (std::vector<int32_t>{12, 12, 22, 22}));
}

TEST_F(UILoadBuilders, NineSlicesTileRulesAndSizes) {
    auto ui = layout(R"(<data><chrome id="plain"/><nineslice id="sized" src="a" width="64" height="40" slice9="4,4,12,12"
        tile="HV"/><chrome id="zero" height="0"/><chrome id="ghost" src="nothing" width="30" height="20"/></data>)");
    EXPECT_EQ(rect(ui->getAsset("ghost")), "0,0,30,20") << "a missing image is no error";
    EXPECT_EQ(rect(ui->getAsset("plain")), "0,0,10,10");
    EXPECT_EQ(rect(ui->getAsset("sized")), "0,0,64,40");
    // A side of 0 means no widget at all, while a side left out takes the default of 10.
    EXPECT_EQ(ui->getAsset("zero"), nullptr);
    // Letter case does not matter, and both short and long names are accepted. An unknown word
    // such as "x" means no tiling.
    EXPECT_EQ(VxUI::_loadTileRule(node(R"(<x tile="HV"/>)")), vx::VxUI9SliceSprite::TILE_BOTH);
    EXPECT_EQ(VxUI::_loadTileRule(node(R"(<x tile="horizontal"/>)")), vx::VxUI9SliceSprite::TILE_H);
    EXPECT_EQ(VxUI::_loadTileRule(node(R"(<x tile="x"/>)")), vx::VxUI9SliceSprite::TILE_NONE);
}

TEST_F(UILoadBuilders, ButtonsAndTheirSkins) {
    // Sides left out take the button default of 80 x 20, so "wide" is 120 x 20. A <sprite> child
    // makes a sprite button instead of a text button.
    auto ui = layout(R"(<data>
        <button id="plain"/>
        <button id="wide" width="120" label="Go"><param type="string" value="go"/></button>
        <button id="skinned" width="40" height="20">
            <graphic name="up" image="a" slice9="4,4,12,12"/><graphic name="over" image="b"/></button>
        <button_toggle id="blank"><graphic blank="true"/></button_toggle>
        <button id="strip" width="30" height="10"><graphic name="all"/></button>
        <button id="pictured"><sprite src="a"/></button>
    </data>)");
    auto plain = std::dynamic_pointer_cast<vx::VxUIButton>(ui->getAsset("plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(rect(plain), "0,0,80,20");
    // Without <param> children params stays null and is not an empty array, so code that reads it
    // has to check first.
    EXPECT_TRUE(plain->params.isNull());
    auto wide = std::dynamic_pointer_cast<vx::VxUIButton>(ui->getAsset("wide"));
    EXPECT_EQ(rect(wide), "0,0,120,20");
    EXPECT_EQ(wide->label->text, "Go");
    EXPECT_EQ(wide->params.at(0).asString(), "go");
    EXPECT_EQ(rect(ui->getAsset("skinned")), "0,0,40,20");
    auto blank = std::dynamic_pointer_cast<vx::VxUIButton>(ui->getAsset("blank"));
    ASSERT_NE(blank, nullptr);
    EXPECT_FALSE(blank->has_toggle) << "a blank skin is never a toggle skin";
    EXPECT_NE(ui->getAsset("strip"), nullptr) << "an \"all\" skin with nothing to measure is skipped";
    EXPECT_NE(std::dynamic_pointer_cast<vx::VxUISpriteButton>(ui->getAsset("pictured")), nullptr);
}

TEST_F(UILoadBuilders, SkinGraphicsFillTheirStatesAndEmptyStatesCopyEarlierOnes) {
    const std::string A = vx::U::gfx("a"), B = vx::U::gfx("b");
    // The asset lists run up, over, down, and then the same three for the toggled state. A state
    // without a graphic copies an image but not its slice, hence {true, false, false} in the first
    // case. In the second, down copies up and not the nearer over. An unnamed graphic counts as
    // up, and "pushed" as down. With "all" the list holds just the strip and the over image.
    const struct {
        const char* node;
        std::vector<std::string> assets;
        std::vector<bool> slices;
        int tile;
    } cases[] = {
        {R"(<button id="w"><graphic name="up" image="a" slice9="4,4,12,12" tile="H"/></button>)", {A, A, A},
         {true, false, false}, vx::VxUI9SliceSprite::TILE_H},
        {R"(<button id="w"><graphic name="up" image="a" tile="h"/><graphic name="over" image="b"/></button>)",
         {A, B, A}, {false, false, false}, vx::VxUI9SliceSprite::TILE_NONE},
        {R"(<button id="w"><graphic name="down" image="b" toggle="true"/><graphic image="a" tile="Both"/></button>)",
         {A, A, B}, {false, false, false}, vx::VxUI9SliceSprite::TILE_BOTH},
        {R"(<button_toggle id="w"><graphic name="pushed" image="b" toggle="true"/><graphic image="a"/></button_toggle>)",
         {A, A, A, A, A, B}, {false, false, false, false, false, false}, vx::VxUI9SliceSprite::TILE_NONE},
        {R"(<button id="w"><graphic name="all" image="a"/><graphic name="over" image="b" slice9="4,4,12,12"/></button>)",
         {A, B}, {false, true}, vx::VxUI9SliceSprite::TILE_NONE},
    };
    for (const auto& c : cases) {
        // Each skin gets a layout of its own, so the same id can be used in every case.
        auto ui = layout(std::string("<data>") + c.node + "</data>");
        auto button = std::dynamic_pointer_cast<vx::VxUIButton>(ui->getAsset("w"));
        ASSERT_NE(button, nullptr) << c.node;
        // Both lists are optional and are dereferenced below, so the test has to stop here if one
        // is unset.
        ASSERT_TRUE(button->_slice9_assets) << c.node;
        EXPECT_EQ(*button->_slice9_assets, c.assets) << c.node;
        ASSERT_TRUE(button->_slice9_arrays) << c.node;
        std::vector<bool> slices;
        // An entry may be empty, and the table records whether a slice is present, not its
        // numbers.
        for (const auto& slice : *button->_slice9_arrays) slices.push_back(bool(slice));
        EXPECT_EQ(slices, c.slices) << c.node;
        EXPECT_EQ(button->tile, c.tile) << "the last graphic's tile: " << c.node;
    }
}

TEST_F(UILoadBuilders, LabelColoursPerStateWithFallbacks) {
    // The colour on <text> is the up colour. The <color> children override single states by id,
    // and toggle="true" selects the toggled set.
    auto ui = layout(R"(<data><button id="b" label="x"><text size="12" color="0xFF112233">
        <color id="highlight" value="0xFF999999"/><color id="hilight" value="0x00000000"/>
        <color id="down" toggle="true" value="0xFF445566" visible="false"/></text></button>
        <button id="plain"/></data>)");
    auto b = std::dynamic_pointer_cast<vx::VxUIButton>(ui->getAsset("b"));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->up_color, 0xFF112233u);
    EXPECT_EQ(b->over_color, 0xFF112233u) << "0 takes the up colour; \"highlight\" is no state";
    EXPECT_EQ(b->down_toggle_color, 0xFF445566u);
    EXPECT_FALSE(b->down_toggle_visible);
    // A node without <text> has no style to apply, so no label comes back even though the button
    // exists.
    EXPECT_EQ(ui->formatButtonText(node("<button/>"), ui->getAsset("plain")), nullptr);
    auto style = ui->getLabelStyleFromData(node(R"(<x align="" color="0xFF010203"/>)"));
    // An empty align stays unset and does not become an empty string.
    EXPECT_FALSE(style->align);
    EXPECT_EQ(style->color, 0xFF010203u);
    EXPECT_EQ(ui->getLabelStyleFromDefinition("nothing"), nullptr);
}

TEST_F(UILoadBuilders, LabelColoursReachEveryKindOfUIButton) {
    auto ui = layout("<data/>");
    const auto style = node(R"(<button><text color="0xFF112233"><color name="over" value="0xFF445566"/></text></button>)");
    using Typed = vx::VxUITypedButton<vx::VxSprite>;
    auto textButton = vx::VxSprite::create<vx::VxUIButton>(0, 0, std::string("Go"));
    // The icon is added before the caption, so finding the label takes a search through the group
    // and not just a look at its first member.
    auto group = vx::VxSprite::create<vx::VxTypedSpriteGroup<vx::VxSprite>>();
    auto icon = vx::VxSprite::create<vx::VxSprite>();
    icon->makeGraphic(4, 4);
    auto caption = vx::VxSprite::create<vx::VxText>(0, 0, 0, std::string("Go"));
    group->add(icon);
    group->add(caption);
    // A null label means there is no text to colour. The button must still store the colours for
    // its states, which the checks at the end of the loop read.
    const struct {
        const char* kind;
        std::shared_ptr<vx::VxSprite> button;
        std::shared_ptr<vx::VxText> label;
    } cases[] = {
        {"text button", textButton, textButton->label},
        {"sprite button with an icon and a text", vx::VxSprite::create<vx::VxUISpriteButton>(0, 0, group), caption},
        {"sprite button with a sprite label",
         vx::VxSprite::create<vx::VxUISpriteButton>(0, 0, vx::VxSprite::create<vx::VxSprite>()), nullptr},
        {"typed button without a label", vx::VxSprite::create<Typed>(0, 0), nullptr},
    };
    for (const auto& c : cases) {
        const auto label = ui->formatButtonText(style, c.button);
        // This compares pointers, so it has to be the very label inside the button, not a copy.
        EXPECT_EQ(label, c.label) << c.kind;
        if (label) {
            EXPECT_EQ(label->color, 0xFF112233u) << "the label shows the up colour: " << c.kind;
        }
        // The two template instances are unrelated types, so both casts are tried. In this table
        // exactly one succeeds for each button, and `text` is read when `typed` is null.
        auto typed = std::dynamic_pointer_cast<Typed>(c.button);
        auto text = std::dynamic_pointer_cast<vx::VxUITypedButton<vx::VxText>>(c.button);
        const auto up = typed ? typed->up_color : text->up_color;
        const auto over = typed ? typed->over_color : text->over_color;
        const auto down = typed ? typed->down_color : text->down_color;
        EXPECT_EQ(up, 0xFF112233u) << c.kind;
        EXPECT_EQ(over, 0xFF445566u) << c.kind;
        // The style names no down colour, so down falls back to the up colour.
        EXPECT_EQ(down, 0xFF112233u) << c.kind;
    }
    EXPECT_EQ(ui->formatButtonText(style, vx::VxSprite::create<vx::VxSprite>()), nullptr) << "not a button";
}

TEST_F(UILoadBuilders, CheckBoxesAndRadioGroups) {
    // checked="1" ticks a box but "yes" does not, so other words count as false. The radio group
    // is given a height, which the fixedSize check below relies on.
    auto ui = layout(R"(<data>
        <checkbox id="off"/><checkbox id="on" checked="1" label="Loud"/><checkbox id="yes" checked="yes"/>
        <checkbox id="own_box" box_src="a"><box src="b"/></checkbox>
        <radio_group id="radios" height="200"><radio id="a" label="A"/><radio id="b" label="B"/><radio id="c" label="C"/>
            <text size="10" color="0xFFFFFF00"/></radio_group>
    </data>)");
    auto off = std::dynamic_pointer_cast<vx::VxUICheckBox>(ui->getAsset("off"));
    ASSERT_NE(off, nullptr);
    EXPECT_FALSE(off->checked);
    EXPECT_TRUE(std::dynamic_pointer_cast<vx::VxUICheckBox>(ui->getAsset("on"))->checked);
    EXPECT_EQ(std::dynamic_pointer_cast<vx::VxUICheckBox>(ui->getAsset("on"))->get_text(), "Loud");
    EXPECT_FALSE(std::dynamic_pointer_cast<vx::VxUICheckBox>(ui->getAsset("yes"))->checked);
    auto radios = std::dynamic_pointer_cast<vx::VxUIRadioGroup>(ui->getAsset("radios"));
    ASSERT_NE(radios, nullptr);
    // The group holds its radios in reverse document order, so "c" is at index 0 and "A" at index
    // 2.
    EXPECT_EQ(radios->getId(0), "c") << "the last radio comes first";
    EXPECT_EQ(radios->getLabel(2), "A");
    EXPECT_TRUE(radios->fixedSize);
    ASSERT_NE(radios->activeStyle, nullptr);
    // The mark keeps plain white; the yellow of the <text> node does not reach it.
    EXPECT_EQ(radios->activeStyle->checkColor, 0xFFFFFFu);
}

TEST_F(UILoadBuilders, RadioLabelsAreLookedUpInDocumentOrder) {
    auto ui = vx::VxSprite::create<VxUI>();
    std::vector<std::string> asked;
    // The hook notes each flag as it is asked for and adds "!" to the answer, so the checks see
    // both the order of the lookups and that the answer ends up in the label.
    ui->getTextFallback = [&asked](const std::string& flag, const std::string&, bool) {
        asked.push_back(flag);
        return flag + "!";
    };
    auto radios = ui->_loadRadioGroup(node(R"(<radio_group><radio id="a" label="A"/><radio id="b" label="B"/>
        <radio id="c" label="C"/></radio_group>)"));
    // Lookups run A, B, C although the radios are stored in reverse. A loop that looked up labels
    // while filling the list backwards would fail here.
    EXPECT_EQ(asked, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(radios->getId(0), "c");
    EXPECT_EQ(radios->getLabel(0), "C!");
}

TEST_F(UILoadBuilders, LabelOffsetsMoveBothSpriteLabelsAndTakeTextXFirst) {
    // text_x and text_y are stored negated in the label's offset, so 5 and 3 become -5 and -3, for
    // the normal and the toggled label alike.
    auto ui = layout(R"(<data><button_toggle id="t" text_x="5" text_y="3"><sprite src="a"/>
        <sprite src="b" toggle="true"/></button_toggle></data>)");
    auto button = std::dynamic_pointer_cast<vx::VxUISpriteButton>(ui->getAsset("t"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->toggle_label, nullptr);
    for (const auto& label : {button->label, button->toggle_label}) {
        EXPECT_DOUBLE_EQ(label->offset->x(), -5);
        EXPECT_DOUBLE_EQ(label->offset->y(), -3);
    }
    // The layout is a temporary that is released after this statement; the returned pointer keeps
    // the button and its label alive for the checks.
    auto text = std::dynamic_pointer_cast<vx::VxUIButton>(
        layout(R"(<data><button id="b" label="Go" text_x="4" label_x="9" label_y="2"/></data>)")->getAsset("b"));
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->label->offset->x(), -4) << "text_x wins over label_x";
    EXPECT_DOUBLE_EQ(text->label->offset->y(), -2) << "label_y when there is no text_y";
}

TEST_F(UILoadBuilders, RadioGroupImagesFromChildrenAndPagingOffsets) {
    // <box> and <dot> replace the images of every radio in the group. The frame widths tell them
    // apart: 16 for "a", 100 for "pic" and 11 for the default.
    auto ui = layout(R"(<data><radio_group id="r"><box src="a"/><dot src="pic"/><radio id="x"/><radio id="y"/>
        <button name="next" x="4" y="60"/><button name="prev" x="1" y="2"/><button name="other" x="9"/>
        </radio_group></data>)");
    auto radios = std::dynamic_pointer_cast<vx::VxUIRadioGroup>(ui->getAsset("r"));
    ASSERT_NE(radios, nullptr);
    for (const auto& radio : radios->getRadios()) {
        EXPECT_EQ(radio->box->frameWidth, 16) << "the box child's image, not the 11 x 11 default";
        EXPECT_EQ(radio->mark->frameWidth, 100) << "the dot child's image";
    }
    // Buttons named "next" and "prev" pass their x and y on as offsets of the list's paging
    // buttons. The "other" button, with x 9, must change neither.
    const auto& list = radios->list();
    EXPECT_EQ(list->nextButtonOffset->x(), 4);
    EXPECT_EQ(list->nextButtonOffset->y(), 60);
    EXPECT_EQ(list->prevButtonOffset->x(), 1);
    EXPECT_EQ(list->prevButtonOffset->y(), 2);

    auto dotOnly = layout(R"(<data><radio_group id="r"><dot src="pic"/><radio id="x"/></radio_group></data>)");
    auto plain = std::dynamic_pointer_cast<vx::VxUIRadioGroup>(dotOnly->getAsset("r"));
    EXPECT_EQ(plain->getRadios()[0]->mark->frameWidth, 11) << "a dot without a box is not applied";
}

TEST_F(UILoadBuilders, TabsWithASpriteLabelAreKept) {
    auto ui = layout(R"(<data><tab_menu id="tabs"><tab id="words" label="Words"/><tab id="pic"><sprite src="a"/></tab>
        </tab_menu></data>)");
    auto menu = std::dynamic_pointer_cast<vx::VxUITabMenu>(ui->getAsset("tabs"));
    ASSERT_NE(menu, nullptr);
    // Both tabs have to be counted: the menu must accept a sprite button as a tab as well as a
    // text button.
    ASSERT_EQ(menu->get_numTabs(), 2);
    EXPECT_NE(std::dynamic_pointer_cast<vx::VxUISpriteButton>(menu->getTab("pic")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<vx::VxUIButton>(menu->getTab("words")), nullptr);
    // Selecting by id has to work for the sprite tab too, and its toggled flag shows that it did.
    menu->set_selected_tab_id("pic");
    EXPECT_TRUE(std::dynamic_pointer_cast<vx::VxUISpriteButton>(menu->getTab("pic"))->toggled);
}

TEST_F(UILoadBuilders, TabMenusBackByTypeAndStretchTheirTabsUnlessTheDefinitionHasAWidth) {
    // The menus differ in one setting at a time. "narrow" has a width of 30, which turns
    // stretching off unless stretch_tabs is given, and a use_def on the first tab applies to the
    // second one as well.
    auto ui = layout(R"(<data><definition id="panel" width="90" height="30"/>
        <definition id="narrow" width="30" height="20"/>
        <tab_menu id="stretched" width="200" height="100"><tab id="a" label="A"/><tab id="b" label="B"/></tab_menu>
        <tab_menu id="fixed" width="200" height="100"><tab id="a" label="A" use_def="narrow"/><tab id="b" label="B"/>
            </tab_menu>
        <tab_menu id="forced" width="200" height="100" stretch_tabs="true"><tab id="a" label="A" use_def="narrow"/>
            <tab id="b" label="B"/></tab_menu>
        <tab_menu id="offset" width="200" height="100" tab_x="5" tab_y="3" spacing="7">
            <tab id="a" label="A" use_def="narrow"/><tab id="b" label="B"/></tab_menu>
        <tab_menu id="defined" back_def="panel" width="120" height="40"><tab id="a" label="A" use_def="narrow"/>
            <tab id="b" label="B"/></tab_menu>
        <tab_menu id="region" back_type="Region"><tab id="a" label="A" use_def="narrow"/><tab id="b" label="B"/>
            </tab_menu>
        <tab_menu id="sprite" back_type="sprite" width="20" height="10"><tab id="a" label="A" use_def="narrow"/>
            <tab id="b" label="B"/></tab_menu>
    </data>)");
    // Stretched tabs share the menu's width, 200/2 = 100 each. Unstretched ones keep 30 and stand
    // side by side; with tab_x 5 and spacing 7 the second starts at 5+30+7 = 42. The back starts
    // at y 18, 2 less than the tab height of 20, so it overlaps the tabs, and tab_y does not move
    // it. A region without a size is 16 x 16.
    const struct {
        const char* id;
        const char* backClass;
        const char* back;
        const char* a;
        const char* b;
    } cases[] = {
        // Without a use_def the first tab is the definition: it has no width, so the tabs stretch.
        {"stretched", "VxUI9SliceSprite", "0,18,200,100", "0,0,100,20", "100,0,100,20"},
        {"fixed", "VxUI9SliceSprite", "0,18,200,100", "0,0,30,20", "30,0,30,20"},
        {"forced", "VxUI9SliceSprite", "0,18,200,100", "0,0,100,20", "100,0,100,20"},
        {"offset", "VxUI9SliceSprite", "0,18,200,100", "5,3,30,20", "42,3,30,20"},
        {"defined", "VxUI9SliceSprite", "0,18,90,30", "0,0,30,20", "30,0,30,20"},  // the definition wins
        {"region", "VxUIRegion", "0,18,16,16", "0,0,30,20", "30,0,30,20"},
        {"sprite", "VxUISprite", "0,18,20,10", "0,0,30,20", "30,0,30,20"},
    };
    for (const auto& c : cases) {
        auto menu = std::dynamic_pointer_cast<vx::VxUITabMenu>(ui->getAsset(c.id));
        ASSERT_NE(menu, nullptr) << c.id;
        ASSERT_NE(menu->getBack(), nullptr) << c.id;
        // back_type picks the class whatever its letter case ("Region"), and a 9-slice is built
        // when it is left out.
        EXPECT_EQ(menu->getBack()->className(), c.backClass) << c.id;
        EXPECT_EQ(rect(menu->getBack()), c.back) << c.id;
        EXPECT_EQ(rect(menu->getTab("a")), c.a) << c.id;
        EXPECT_EQ(rect(menu->getTab("b")), c.b) << c.id;
    }
}

TEST_F(UILoadBuilders, TabsTakeTheirDefinitionFromTheLastUseDefElseTheFirstTab) {
    // Params that are null count as 0, so a tab without any can be compared like the others.
    auto params = [](const std::shared_ptr<vx::VxUITabMenu>& menu, const char* id) {
        auto tab = std::dynamic_pointer_cast<vx::VxUIButton>(menu->getTab(id));
        return tab && !tab->params.isNull() ? tab->params.size() : 0;
    };
    // A tab's params are its own plus those of its definition. In the first case "a" is its own
    // definition, so its single param counts twice and "b" inherits one. In the other two nothing
    // is inherited: "missing" does not exist and "plain" has no params.
    const struct {
        const char* firstTab;
        int firstTabParams, secondTabParams;
        const char* why;
    } cases[] = {
        {R"(<tab id="a" label="A">)", 2, 1, "without any use_def the first tab is the definition (of itself too)"},
        {R"(<tab id="a" label="A" use_def="missing">)", 1, 0, "a use_def that finds nothing leaves no definition"},
        {R"(<tab id="a" label="A" use_def="plain">)", 1, 0, "the named definition, not the first tab"},
    };
    for (const auto& c : cases) {
        // `firstTab` is just the opening tag; the text after it adds the param and closes the tab,
        // so the cases differ only in use_def.
        auto ui = layout(std::string(R"(<data><definition id="plain" label="P"/><tab_menu id="tabs">)") + c.firstTab +
                         R"(<param type="int" value="7"/></tab><tab id="b" label="B"/></tab_menu></data>)");
        auto menu = std::dynamic_pointer_cast<vx::VxUITabMenu>(ui->getAsset("tabs"));
        ASSERT_NE(menu, nullptr) << c.why;
        EXPECT_EQ(params(menu, "a"), c.firstTabParams) << c.why;
        EXPECT_EQ(params(menu, "b"), c.secondTabParams) << c.why;
    }
}

TEST_F(UILoadBuilders, Texts) {
    // "plain" has no text or width, which must give an empty string and the default field width of
    // 100. "tall" checks that a given height is applied without changing the width.
    auto ui = layout(R"(<data><text id="plain"/><text id="sized" text="Hi" size="12.7" width="50"/>
        <text id="tall" text="Hi" height="40" width="50"/>
        <button id="btn"/></data>)");
    auto plain = std::dynamic_pointer_cast<vx::VxUIText>(ui->getAsset("plain"));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->text, "");
    EXPECT_EQ(plain->get_fieldWidth(), 100);
    auto sized = std::dynamic_pointer_cast<vx::VxUIText>(ui->getAsset("sized"));
    EXPECT_EQ(sized->textField->defaultTextFormat().size, 12) << "floored, then the whole part";
    EXPECT_EQ(rect(ui->getAsset("tall")), "0,0,50,40") << "resized to its height, keeping its width";
    // The id exists but names a button, so the typed getter returns null, just as a failed cast
    // would.
    EXPECT_EQ(ui->getVxText("btn"), nullptr);
    EXPECT_EQ(ui->getVxText("sized"), sized);
    EXPECT_EQ(errorOf([&] { layout(R"(<data><text input="true"/></data>)"); }),
              "VxUI._loadText(): <text> with input has been deprecated. Use <input_text> instead.");
    // A <change> with text reaches the widget already built, so the pointer taken earlier sees the
    // new text.
    ui->_changeThing(node(R"(<change id="sized" text="Changed"/>)"));
    EXPECT_EQ(sized->text, "Changed");
}

// The built-in layouts of the pack load without an error.
class UILoadPack : public UILayoutTest {};

TEST_F(UILoadPack, BuiltInLayoutsLoad) {
    // The pack is read straight from the asset tree, so nothing has to be copied into the test's
    // root first.
    platform::Assets::setBaseFolder(VEXO_ASSET_TREE);
    for (const auto& id : {vx::VxUIAssets::XML_DEFAULTS_ID, vx::VxUIAssets::XML_DEFAULT_POPUP_ID,
                           vx::VxUIAssets::XML_DEFAULT_LOADING_SCREEN_ID}) {
        const auto document = vx::U::xml(id, "xml", true, "");
        ASSERT_TRUE(document) << id;
        std::shared_ptr<VxUI> ui;
        // errorOf() gives "(no error)" when nothing is thrown. `ui` is declared outside the lambda
        // so that it can be checked afterwards.
        EXPECT_EQ(errorOf([&] { ui = vx::VxSprite::create<VxUI>(document, owner); }), "(no error)") << id;
        ASSERT_NE(ui, nullptr);
        EXPECT_FALSE(ui->failed);
    }
    writeFile("popup.xml", "");
    auto popup = vx::VxSprite::create<VxUI>(vx::U::xml(vx::VxUIAssets::XML_DEFAULT_POPUP_ID, "xml", true, ""), owner);
    // The popup starts in its one-button mode, so the second button is built but hidden.
    EXPECT_EQ(popup->get_currMode(), "1btn");
    EXPECT_TRUE(popup->getAsset("btn0")->visible);
    EXPECT_FALSE(popup->getAsset("btn1")->visible);
    auto back = popup->getAsset("back");
    // The panel is 400 x 100, so it starts at (640-400)/2 = 120 and (480-100)/2 = 190. The button
    // values below follow from it: 400/4 = 100 wide, centred on 120+200 = 320, with its top at
    // 190+100 = 290.
    EXPECT_EQ(rect(back), "120,190,400,100") << "centred on the 640 x 480 screen";
    const auto btn0 = popup->getAsset("btn0");
    EXPECT_EQ(btn0->get_width(), 100) << "a quarter of the panel wide";
    EXPECT_EQ(btn0->x + btn0->get_width() / 2, 320) << "the one button is centred under the panel";
    EXPECT_EQ(btn0->y, 290) << "along the panel's bottom";
}

TEST_F(UILoadBuilders, ATongueSetOnALayoutReachesEveryNestedLayout) {
    // There are three ways down from the root: a child layout, a layout inside that one, and the
    // <group> of a tab menu, which becomes a page that is itself a layout.
    auto ui = layout(R"(<data><layout id="inner"><layout id="deeper"/></layout>
        <tab_menu id="tabs"><tab id="words" label="Words"/><group name="words"/></tab_menu>
        <sprite id="dot" width="4" height="4"/></data>)");
    auto inner = std::dynamic_pointer_cast<VxUI>(ui->getAsset("inner"));
    ASSERT_NE(inner, nullptr);
    auto deeper = std::dynamic_pointer_cast<VxUI>(inner->getAsset("deeper"));
    auto menu = std::dynamic_pointer_cast<vx::VxUITabMenu>(ui->getAsset("tabs"));
    ASSERT_NE(deeper, nullptr);
    ASSERT_NE(menu, nullptr);
    // The page is read by index next, so an empty list has to stop the test here.
    ASSERT_EQ(menu->pages().size(), 1u);
    auto page = std::dynamic_pointer_cast<VxUI>(menu->pages()[0]);
    ASSERT_NE(page, nullptr);

    auto tongue = std::make_shared<LocaleTongue>("fr-FR");
    EXPECT_EQ(ui->set_tongue(tongue), tongue);
    // The root is in the list as well, since setting the tongue must change the layout it is
    // called on and not just its children.
    for (const auto& nested : {ui, inner, deeper, page}) EXPECT_EQ(nested->get_tongue(), tongue);
    // Clearing the tongue travels down like setting it: "deeper" loses it too, while the root
    // keeps its own.
    inner->set_tongue(nullptr);
    EXPECT_EQ(deeper->get_tongue(), nullptr) << "from any layout down";
    EXPECT_EQ(ui->get_tongue(), tongue) << "never up";
}

}  // namespace
