// Placing widgets (position attributes, anchors, centring, alignment) and changing them
// after loading (sizes, params, limits, resize ratios and points).
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/IResizable.h"
#include "tests/engine_ui_layout/UILayoutTestSupport.h"

namespace {

using vx::VxUI;

// A widget that takes any size and carries params.
class Box : public vx::VxSprite, public vx::IVxUIWidget, public vx::IResizable, public vx::IHasParams {
public:
    // The casts drop any fraction, so a side of 10.9 makes a graphic 10 wide.
    Box(double w = 10, double h = 10) { makeGraphic(int(w), int(h)); }
    // Both sides are set independently, with no ratio kept, so the rectangles below show exactly
    // what the layout asked for.
    void resize(double w, double h) override {
        set_width(w);
        set_height(h);
    }
};

// Calls the layout's placing and changing methods directly on an empty 1280 x 720 layout, without
// loading a document. box() registers a widget under an id that XML nodes can refer to, and
// placed() runs one position node on a new box and returns the rectangle it ends up with.
class UILayoutPlacement : public UIWideLayoutTest {
protected:
    std::shared_ptr<Box> box(const std::string& id, double w, double h, double x = 0, double y = 0) {
        auto b = vx::VxSprite::create<Box>(w, h);
        b->set_x(x);
        b->set_y(y);
        ui->addAsset(b, id);
        return b;
    }
    std::string placed(const std::string& xml, double w = 100, double h = 50) {
        // The counter gives each box its own id, "b1", "b2" and so on, so the cases of one table
        // do not share an id. Each box starts at 0,0, which keeps the cases independent.
        auto b = box("b" + std::to_string(++count_), w, h);
        ui->_loadPosition(node(xml), b);
        return rect(b);
    }

private:
    int count_ = 0;
};

TEST_F(UILayoutPlacement, PositionsAnchorsAndCentring) {
    // The target's bottom is 200+100 = 300 and its centre is 400,250. Centring a 100 x 50 box on
    // it with x 1 and y 2 gives 400-50+1 = 351 and 250-25+2 = 227.
    box("target", 200, 100, 300, 200);
    // The first case anchors to the right edge, flush right, and then adds x: 1280-100+10 = 1190.
    // center_x wins over an anchor, giving (1280-100)/2 = 590. An unknown center_on target leaves
    // the plain x in force.
    const std::pair<const char*, const char*> cases[] = {
        {R"(<w x="10"><anchor x="right" x-flush="right"/></w>)", "1190,0,100,50"},
        {R"(<w><anchor x="" y=""/></w>)", "0,0,100,50"},
        {R"(<w><anchor y="bottom" y-flush="bottom"/></w>)", "0,670,100,50"},
        {R"(<w center_x="true"><anchor x="right"/></w>)", "590,0,100,50"},
        {R"(<w center_y="true"/>)", "0,335,100,50"},
        {R"(<w center_on="target" x="1" y="2"/>)", "351,227,100,50"},
        {R"(<w center_on="missing" x="4"/>)", "4,0,100,50"},
        {R"(<w center_on_x="target"/>)", "350,0,100,50"},
        {R"(<w y="target.bottom+5"/>)", "0,305,100,50"},
        {R"(<w><anchor x="center" x-flush="center" y="50%" y-flush="center" round="floor"/></w>)",
         "590,335,100,50"},
    };
    for (const auto& [xml, expected] : cases) EXPECT_EQ(placed(xml), expected) << xml;
}

TEST_F(UILayoutPlacement, AnchorsForTooltips) {
    // An x and y alone make no anchor; the <anchor> child is required.
    EXPECT_EQ(ui->_loadAnchor(node(R"(<t x="3" y="4"/>)")), nullptr);
    // The node's x and y become the offsets, and "Bottom" is accepted in any case. The x side left
    // out defaults to "right" with flush "left".
    auto anchor = ui->_loadAnchor(node(R"(<t x="3" y="4"><anchor y="Bottom"/></t>)"));
    ASSERT_NE(anchor, nullptr);
    EXPECT_EQ(anchor->x->offset, 3);
    EXPECT_EQ(anchor->y->offset, 4);
    EXPECT_EQ(anchor->x->side, "right");
    EXPECT_EQ(anchor->y->side, "bottom");
    EXPECT_EQ(anchor->x->flush, "left");
    EXPECT_EQ(anchor->y->flush, "top");
}

TEST_F(UILayoutPlacement, AlignmentSpreadsOrResizesWidgets) {
    box("a", 50, 10);
    box("b", 60, 10);
    box("c", 70, 10);
    // The widths add up to 180, which leaves 120 of the 300 for two gaps of 60: b starts at 50+60
    // = 110 and c at 110+60+60 = 230.
    ui->_alignThing(node(R"(<align axis="horizontal"><objects value="a,b,c"/><bounds left="0" right="300"/></align>)"));
    EXPECT_EQ(rect(ui->getAsset("a")) + " " + rect(ui->getAsset("b")) + " " + rect(ui->getAsset("c")),
              "0,0,50,10 110,0,60,10 230,0,70,10");
    // Two gaps of 10 leave 280 for three widgets, 93.3 each, cut to 93. The steps are then 93+10 =
    // 103, so the row ends at 299, one short of the bound.
    ui->_alignThing(node(R"(<align axis="horizontal" resize="true" spacing="10"><objects value="a,b,c"/>
        <bounds left="0" right="300"/></align>)"));
    EXPECT_EQ(rect(ui->getAsset("a")) + " " + rect(ui->getAsset("b")) + " " + rect(ui->getAsset("c")),
              "0,0,93,10 103,0,93,10 206,0,93,10");
    ui->_alignThing(node(R"(<align axis="vertical"><objects value="b"/><bounds top="40" bottom="100"/></align>)"));
    EXPECT_EQ(rect(ui->getAsset("b")), "103,40,93,10") << "a lone widget sits at the start, gap 0";
    // The id "none" matches no widget and is passed over without an error.
    ui->_alignThing(node(R"(<align axis="vertical" y="7"><objects value="c,none"/><bounds top="200" bottom="100"/>
        </align>)"));
    EXPECT_EQ(rect(ui->getAsset("c")), "206,7,93,10") << "inverted bounds align nothing; offsets still apply";
    ui->_alignThing(node(R"(<align axis="vertical" resize="true" grow="false"><objects value="a"/>
        <bounds top="0" bottom="500"/></align>)"));
    EXPECT_EQ(rect(ui->getAsset("a")), "0,0,93,10") << "500 high would grow it past its kept width";
}

TEST_F(UILayoutPlacement, MalformedAlignNodesAreErrors) {
    // Each node has a single mistake, this one a valid axis without objects and the next one
    // objects with a bad axis, so each message is reached on its own.
    EXPECT_EQ(errorOf([&] { ui->_alignThing(node(R"(<align axis="vertical"/>)")); }),
              "VxUI._alignThing(): <objects> node not found!");
    EXPECT_EQ(errorOf([&] { ui->_alignThing(node(R"(<align axis="diagonal"><objects value="a"/></align>)")); }),
              "VxUI._alignThing(): axis must be \"horizontal\" or \"vertical\"!");
}

TEST_F(UILayoutPlacement, ChangesResizeAndReplaceParams) {
    auto b = box("panel", 100, 20);
    // An id that matches no widget is ignored. In the next call only a height is given, so the
    // width stays 100.
    ui->_changeThing(node(R"(<change id="nothing" width="5"/>)"));
    ui->_changeThing(node(R"(<change id="panel" height="40"/>)"));
    EXPECT_EQ(rect(b), "0,0,100,40");
    ui->_changeThing(node(R"(<change id="panel" text="ignored"><param type="int" value="3"/></change>)"));
    ASSERT_TRUE(b->params.isArray());
    EXPECT_EQ(b->params.at(0).asInt(), 3);
    auto square = box("square", 50, 50);
    // The minimum width of 80 raises 50 to 80 and the maximum height of 40 lowers 50 to 40. The
    // second set of limits, 500 each way, already holds, so nothing changes.
    VxUI::_resizeThing(square, vx::SizeLimits{80, std::nullopt, std::nullopt, 40});
    EXPECT_EQ(rect(square), "0,0,80,40");
    VxUI::_resizeThing(square, vx::SizeLimits{std::nullopt, std::nullopt, 500, 500});
    EXPECT_EQ(rect(square), "0,0,80,40");
}

TEST_F(UILayoutPlacement, ResizeRatiosAndCompassPoints) {
    // When one axis has a ratio, the other defaults to 1. With neither attribute, the second
    // argument fills y and x stays -1.
    auto ratio = VxUI::getResizeRatio(node(R"(<x resize_ratio_y="2"/>)"));
    EXPECT_EQ(ratio->x(), 2);
    EXPECT_EQ(ratio->y(), 1);
    auto none = VxUI::getResizeRatio(node("<x/>"), 1);
    EXPECT_EQ(none->x(), -1);
    EXPECT_EQ(none->y(), 1);
    // Values are pairs of fractions, x from the left and y from the top. Upper case is accepted,
    // and "middle" gives 0,0 where "mid" gives the centre.
    const std::tuple<const char*, double, double> points[] = {
        {"SE", 1, 1}, {"middle", 0, 0}, {"w", 0, 0.5}, {"mid", 0.5, 0.5}, {"ur", 1, 0}};
    for (const auto& [value, x, y] : points) {
        auto p = VxUI::_loadCompass(node(std::string("<x resize_point=\"") + value + "\"/>"));
        EXPECT_EQ(p->x(), x) << value;
        EXPECT_EQ(p->y(), y) << value;
    }
}

}  // namespace
