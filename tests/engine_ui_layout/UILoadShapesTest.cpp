// Builders of shapes, bars, input texts, numeric steppers and drop-down menus.
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/ui/widgets/VxInputText.h"
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIDropDownHeader.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/ui/widgets/VxUISprite.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "tests/engine_ui_layout/UILayoutTestSupport.h"

namespace {

using vx::VxUI;

// Puts a 32 by 32 image, red in its top left quarter and blue elsewhere, and a copy of the vx
// asset tree under root() before a test lays anything out. Sources such as "quad" in the tests
// below name that image.
class UILoadShapes : public UILayoutTest {
protected:
    void SetUp() override {
        UILayoutTest::SetUp();
        auto image = platform::BitmapData::create(32, 32, true, 0xFF0000FF);
        image->fillRect(platform::Rectangle{0, 0, 16, 16}, 0xFFFF0000);
        writePng("assets/gfx/quad.png", *image);
        std::filesystem::copy(std::string(VEXO_ASSET_TREE) + "/vx", root() / "vx",
                              std::filesystem::copy_options::recursive);
    }
    template <class T>
    std::shared_ptr<T> as(const std::shared_ptr<VxUI>& ui, const std::string& id) {
        // Null both for an unknown id and for a widget of another type, so tests assert on the
        // pointer before they read a field that would crash on null.
        return std::dynamic_pointer_cast<T>(ui->getAsset(id));
    }
};

TEST_F(UILoadShapes, BoxesAreCachedOutlines) {
    auto ui = layout(R"(<data><box id="a" width="100" height="50"/><box id="b" width="100" height="50"/>
        <box id="thick" width="20" height="20" thickness="3" color="0xff00ff00"/>
        <box id="flat" width="0" height="10"/></data>)");
    EXPECT_EQ(rect(ui->getAsset("a")), "0,0,100,50");
    // The colour in the key is a signed 32-bit number: -16777216 is 0xFF000000, the opaque black
    // used when a box names no colour.
    EXPECT_TRUE(vx::BitmapCache::instance().checkCache("100x50:-16777216:1"));
    EXPECT_EQ(ui->getAsset("a")->graphic, ui->getAsset("b")->graphic) << "equal boxes share one graphic";
    const auto& pixels = *ui->getAsset("thick")->graphic->bitmap();
    // A thickness of 3 fills columns 0 to 2, so x = 2 is the last outline pixel and x = 3 the
    // first inside it.
    EXPECT_EQ(pixels.getPixel32(2, 10), 0xFF00FF00u);
    EXPECT_EQ(pixels.getPixel32(3, 10), 0u) << "cleared inside the outline";
    EXPECT_EQ(rect(ui->getAsset("flat")), "0,0,0,10") << "a side of 0 stays 0";
    // A colour that cannot be parsed stops the load with an error, unlike the oversized widgets of
    // the next test, which are left out while loading continues.
    EXPECT_EQ(errorOf([&] { layout(R"(<data><box color="stripes"/></data>)"); }),
              "U.parseHex() unable to parse hex String stripes");
}

TEST_F(UILoadShapes, WidgetsOfAbsurdSizeAreRefusedAndLoadingGoesOn) {
    // Each node reaches its size in its own way: by plain width and height, through a label or
    // radio part, or through min_size and scale on a small image. The first width does not fit in
    // 32 bits, and the 9000 by 9000 box comes to 81 million pixels without an extreme side.
    const std::vector<std::string> nodes{
        R"(<box id="big" width="99999999999" height="3"/>)",
        R"(<box id="big" width="9000" height="9000"/>)",
        R"(<bar id="big" width="100000" height="100000"/>)",
        R"(<button id="big" width="100000" height="100000"/>)",
        R"(<checkbox id="big" label_width="10000000"/>)",
        R"(<radio_group id="big" radio_width="50000"><radio id="a"/></radio_group>)",
        R"(<sprite id="big" src="quad"><min_size width="20000" height="20000"/></sprite>)",
        R"(<sprite id="big" src="quad"><scale width="50000" height="50000"/></sprite>)",
    };
    for (const auto& xml : nodes) {
        auto ui = layout("<data>" + xml + R"(<box id="after" width="4000" height="10"/></data>)");
        EXPECT_FALSE(ui->hasAsset("big")) << xml;
        EXPECT_EQ(ui->get_length(), 2) << xml << ": only the screen region and the box after it";
        // A long but thin box must still pass: 4000 by 10 is just 40,000 pixels.
        EXPECT_EQ(rect(ui->getAsset("after")), "0,0,4000,10") << xml;
        EXPECT_EQ(owner->events.back(), "finish_load") << xml;
    }
}

TEST_F(UILoadShapes, LinesRegionsAndTileTests) {
    auto ui = layout(R"(<data>
        <line id="h" axis="h" width="200" thickness="2"/><line id="odd" axis="diagonal" height="30"/>
        <region id="hidden" width="40" height="30" visible="false"><max_size width="20"/></region>
        <tile_test id="grid" width="100" height="60"/><tile_test id="tiny" width="3"/>
        <tile_test id="capped" width="100" height="60"><max_size width="40"/></tile_test>
        <tile_test id="none" tiles_w="0" tiles_h="-3" width="20" height="20"/>
        <tile_test id="named" color1="white" color2="nonsense"/>
    </data>)");
    auto h = as<vx::VxUILine>(ui, "h");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->axis, vx::LineAxis::HORIZONTAL);
    // For a horizontal line the width attribute becomes the length, and the thickness is kept
    // apart from it.
    EXPECT_EQ(h->length, 200);
    EXPECT_EQ(h->thickness, 2);
    // An axis name that is not known, here "diagonal", gives a vertical line instead of an error.
    EXPECT_EQ(as<vx::VxUILine>(ui, "odd")->axis, vx::LineAxis::VERTICAL);
    // max_size cuts the width from 40 to 20. It names no height, so 30 is left alone.
    EXPECT_EQ(rect(ui->getAsset("hidden")), "0,0,20,30");
    EXPECT_FALSE(ui->getAsset("hidden")->visible);
    // Tiles are square, so the shorter side decides: an area of 100 by 60 yields a grid of 60 by
    // 60, and the rest of the width stays unused.
    EXPECT_EQ(rect(ui->getAsset("grid")), "0,0,60,60");
    EXPECT_EQ(rect(ui->getAsset("tiny")), "0,0,4,4") << "tiles are at least 2 pixels";
    // The limit applies before the tiles are sized. A width of 40 is then the shorter side, and
    // the height follows it down from 60 to 40.
    EXPECT_EQ(rect(ui->getAsset("capped")), "0,0,40,40");
    EXPECT_EQ(rect(ui->getAsset("none")), "0,0,20,20") << "at least one tile each way";
    // A colour name works for color1. An unknown name for color2 leaves the pixel read next fully
    // transparent, where a box would throw for a colour it cannot parse.
    EXPECT_EQ(ui->getAsset("named")->graphic->bitmap()->getPixel32(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(ui->getAsset("named")->graphic->bitmap()->getPixel32(6, 1), 0u);
}

TEST_F(UILoadShapes, BitmapRectangles) {
    // The rectangle is x, y, width, height in pixels of the source image.
    auto corner = VxUI::_loadBitmapRect("quad", "0,0,16,16");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->width(), 16);
    // The far corner of the cut-out is still red, which shows that the copy covers the red quarter
    // and nothing beyond it.
    EXPECT_EQ(corner->getPixel32(15, 15), 0xFFFF0000u);
    auto whole = VxUI::_loadBitmapRect("quad", "0,0,16");
    EXPECT_EQ(whole->width(), 32) << "a rectangle of three parts means the whole image";
    // A width of 0 is a valid rectangle and gives a bitmap without columns. Null is the answer for
    // an image that cannot be found, so callers can tell the two apart.
    auto empty = VxUI::_loadBitmapRect("quad", "0,0,0,16");
    EXPECT_EQ(empty->width(), 0);
    EXPECT_EQ(empty->height(), 16);
    EXPECT_EQ(VxUI::_loadBitmapRect("nothing", "0,0,1,1"), nullptr);
}

TEST_F(UILoadShapes, Bars) {
    auto ui = layout(R"(<data><bar id="plain"/><bar id="half" width="50" height="8" value="25" color="0xff00ff00"
        border_color="0xffffffff" fill_direction="Vertical_Inside_Out"/>
        <bar id="list" colors="0xff00ff00,0xff0000ff"/><bar id="own_list" filled_colors="0xff000000" colors="0xff00ff00"/>
        </data>)");
    auto plain = as<vx::VxUIBar>(ui, "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(rect(plain), "0,0,100,10");
    EXPECT_EQ(plain->value, 100) << "a bar without a value starts full";
    // The style holds colours as signed 32-bit numbers, so the unsigned constant is converted
    // first. Compared directly, the two would differ.
    EXPECT_EQ(plain->style.get("filledColor").asInt(), int32_t(0xFFFF0000));
    EXPECT_EQ(plain->style.get("chunkSize").asInt(), 1);
    auto half = as<vx::VxUIBar>(ui, "half");
    EXPECT_EQ(half->value, 25);
    EXPECT_EQ(half->style.get("filledColor").asInt(), int32_t(0xFF00FF00));
    // The attribute is written in mixed case in the document, so the direction is matched without
    // regard to case.
    EXPECT_EQ(half->fillDirection, vx::VxBarFillDirection::VERTICAL_INSIDE_OUT);
    auto list = as<vx::VxUIBar>(ui, "list");
    EXPECT_EQ(list->style.get("filledColors").size(), 2) << "\"colors\" without \"filled_colors\"";
    EXPECT_TRUE(list->style.get("filledColor").isNull()) << "a colour list needs no red default";
    // Both attributes hold one colour here, so a size of 1 means that the two lists are not
    // joined.
    EXPECT_EQ(as<vx::VxUIBar>(ui, "own_list")->style.get("filledColors").size(), 1);
}

TEST_F(UILoadShapes, InputTexts) {
    auto ui = layout(R"(<data><input_text id="name" text="abc" force_case="UPPER" filter="Only_Numeric"
        background="0xFF000000" width="120"/><input_text id="plain"/></data>)");
    auto input = as<vx::VxUIInputText>(ui, "name");
    ASSERT_NE(input, nullptr);
    // The short name "UPPER" is enough for upper case, and the filter name is matched without
    // regard to case.
    EXPECT_EQ(input->forceCase, vx::VxInputText::UPPER_CASE);
    EXPECT_EQ(input->filterMode, vx::VxInputText::ONLY_NUMERIC);
    EXPECT_EQ(as<vx::VxUIInputText>(ui, "plain")->filterMode, vx::VxInputText::NO_FILTER);
    EXPECT_EQ(errorOf([&] { layout(R"(<data><input_text filter="n"/></data>)"); }),
              "VxUI._loadInputText(): 1 letter values have been deprecated (filter attribute).");
    // Both attributes hold one letter here, yet the error names force_case, so that attribute is
    // checked before the filter.
    EXPECT_EQ(errorOf([&] { layout(R"(<data><input_text force_case="u" filter="n"/></data>)"); }),
              "VxUI._loadInputText(): 1 letter values have been deprecated (force_case attribute).");
}

TEST_F(UILoadShapes, StepperAndDropDowns) {
    auto ui = layout(R"(<data>
        <definition id="row" label="Row"/>
        <numeric_stepper id="plain"/><numeric_stepper id="vert" stacking="Vertical" value="4" max="20"/>
        <numeric_stepper id="horz" stack="h" stacking="vertical"><param type="int" value="7"/></numeric_stepper>
        <dropdown id="data" label="ignored"><data name="A" label="First"/><data name="b" label="Second"/>
            <data name="c" label="Third"/><asset def="row" name="x"/></dropdown>
        <dropdown id="assets" back_def="missing"><asset def="row" name="one"/><asset def="nothing" name="two"/></dropdown>
        <definition id="caption" text="x"/><dropdown id="labelled" label="Hello" label_def="caption"/>
        <dropdown id="unlabelled" label="Hello"/>
    </data>)");
    auto plain = as<vx::VxUINumericStepper>(ui, "plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->stack, vx::VxUINumericStepper::STACK_HORIZONTAL);
    EXPECT_EQ(plain->max, 10);
    // Without param children the params stay null rather than becoming an empty list, so code that
    // reads them has to allow for that.
    EXPECT_TRUE(plain->params.isNull());
    // "stacking" is read when "stack" is absent, and its capital letter does no harm.
    EXPECT_EQ(as<vx::VxUINumericStepper>(ui, "vert")->stack, vx::VxUINumericStepper::STACK_VERTICAL);
    EXPECT_EQ(as<vx::VxUINumericStepper>(ui, "vert")->value, 4);
    // With both attributes present "stack" wins: its "h" gives a horizontal stepper although
    // "stacking" says vertical.
    EXPECT_EQ(as<vx::VxUINumericStepper>(ui, "horz")->stack, vx::VxUINumericStepper::STACK_HORIZONTAL);
    EXPECT_EQ(as<vx::VxUINumericStepper>(ui, "horz")->params.at(0).asInt(), 7);
    auto data = as<vx::VxUIDropDownMenu>(ui, "data");
    ASSERT_NE(data, nullptr);
    // The data nodes decide the list, so the asset node beside them adds no fourth entry.
    ASSERT_EQ(data->list.size(), 3u);
    auto assets = as<vx::VxUIDropDownMenu>(ui, "assets");
    ASSERT_NE(assets, nullptr) << "a definition that is not found gives no part, and the menu its own";
    // The entry whose definition does not exist is skipped, which leaves "one" as the single row.
    ASSERT_EQ(assets->list.size(), 1u);
    EXPECT_EQ(assets->list.front()->name, "one");
    EXPECT_EQ(as<vx::VxUIDropDownMenu>(ui, "labelled")->header->text->text, "Hello");
    EXPECT_EQ(as<vx::VxUIDropDownMenu>(ui, "unlabelled")->header->text->text, "")
        << "the label is only for a text made from label_def";
}

}  // namespace
