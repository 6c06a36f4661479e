// Layout value expressions: numbers, percentages, points, stretches, references, rounding,
// point sizes and size limits.
#include <cmath>
#include <limits>

#include "engine/ui/widgets/VxUISprite.h"
#include "tests/engine_ui_layout/UILayoutTestSupport.h"

namespace {

using vx::Rounding;
using vx::VxUI;

// Feeds strings from layout attributes to the evaluators and compares the numbers they give. The
// layout is empty and 1280 x 720, with two sprites, "header" and "footer", registered for
// expressions to refer to. Most tests call the evaluators directly on that layout or through
// static methods; one builds a small document to see which size a widget takes when its attributes
// cannot be read.
class UILayoutValues : public UIWideLayoutTest {
protected:
    void SetUp() override {
        // The base class creates `ui`, which place() needs, so it goes first.
        UIWideLayoutTest::SetUp();
        // This gives the header a right edge of 300, a bottom of 50 and a centre of 200,35, the
        // values the expected results below are built from.
        place("header", 100, 20, 200, 30);
        place("footer", 0, 600, 50, 40);
    }
    void place(const std::string& id, double x, double y, int w, int h) {
        auto s = vx::VxSprite::create<vx::VxUISprite>(x, y);
        s->makeGraphic(w, h);
        ui->addAsset(s, id);
    }
};

TEST_F(UILayoutValues, EvaluatesEveryKindOfValue) {
    struct Case {
        const char* target;
        const char* text;
        double expected;
    };
    // The target picks the axis: "50%" is 640 for "w" and 360 for "h", and "header.center" is 200
    // or 35. A stretch for "h" runs from the header's bottom to the footer's top, 600-50 = 550.
    // Text that cannot be resolved gives either the default of 10, as for "ptpt", or -1, as for
    // "nothing.x".
    const Case cases[] = {
        {"w", "12.5", 12.5},
        {"w", "-5", -5},
        {"w", "50%", 640},
        {"h", "50%", 360},
        {"scale", "50%", 0.5},
        {"", "50%", 10},  // the default: a percentage of nothing
        {"h", "header.bottom+10", 60},
        {"h", "header.bottom", 50},
        {"w", "header.center", 200},
        {"h", "header.center", 35},
        {"", "header.centerx", 200},
        {"w", "header.x-footer.width", 50},
        {"w", "header.x+footer", 0},  // "footer" alone is no operand: read as property "x+footer"
        {"h", "stretch:header,footer", 550},
        {"w", "stretch:header,nothing", 10},
        {"w", "asset:header", 100},
        {"w", "asset:-5", -1},
        {"w", "1.5pt", 1},
        {"w", "15pt", 15},
        {"w", "ptpt", 10},
        {"w", "right", 10},  // a keyword alone is no reference
        {"w", "bottom.x", 720},
        {"w", "nothing.x", -1},
        {"h", "header.bottom*2", 100},
        {"h", "header.bottom/0", std::numeric_limits<double>::infinity()},
        {"h", "header.height^2", 900},
    };
    // EXPECT_DOUBLE_EQ treats equal infinities as equal, so the division by zero fits in the same
    // table.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(ui->_getDataSize(c.target, c.text, 10), c.expected) << c.text;
}

TEST_F(UILayoutValues, TheScreenRegionAndPointSizesScaleValues) {
    // A widget registered as "screen" replaces the game size as the base of percentages: half of
    // its 800 is 400, not 640.
    ui->addAsset(vx::VxSprite::create<vx::VxUISprite>(0, 0), "screen");
    ui->getAsset("screen")->makeGraphic(800, 100);
    EXPECT_DOUBLE_EQ(ui->_getDataSize("w", "50%"), 400);
    EXPECT_DOUBLE_EQ(ui->_loadPointSize(node(R"(<data><point_size x="2"/></data>)")), -1);
    EXPECT_DOUBLE_EQ(ui->pointX(), 2);
    EXPECT_DOUBLE_EQ(ui->pointY(), 1) << "only x was given";
    // 15 points at the x size of 2 set above give 30.
    EXPECT_DOUBLE_EQ(ui->_getDataSize("w", "15pt"), 30);
    // `value` sets the size for y too: 2 points at 1.5 are 3, added to the header's bottom of 50.
    ui->_loadPointSize(node(R"(<data><point_size value="1.5"/></data>)"));
    EXPECT_DOUBLE_EQ(ui->_getDataSize("h", "header.bottom+2pt"), 53);
}

TEST_F(UILayoutValues, AnchorPositionsKnowKeywordsPercentagesAndReferences) {
    struct Case {
        const char* axis;
        const char* text;
        double expected;
    };
    const auto header = ui->getAsset("header");
    // A plain number is no anchor position and gives 0, as does an axis other than x or y.
    for (const Case& c : {Case{"x", "100", 0}, Case{"x", "right", 1280}, Case{"y", "center", 360},
                          Case{"y", "25%", 180}, Case{"x", "header.right", 300}, Case{"z", "center", 0}}) {
        EXPECT_DOUBLE_EQ(ui->_getAnchorPos(nullptr, c.axis, c.text), c.expected) << c.axis << " " << c.text;
        EXPECT_DOUBLE_EQ(ui->_getAnchorPos(header, c.axis, c.text), c.expected) << "the widget changes nothing";
    }
}

TEST_F(UILayoutValues, RoundingAndWholeParts) {
    EXPECT_EQ(VxUI::getRound(node(R"(<x round="CEIL"/>)")), Rounding::Ceil);
    EXPECT_EQ(VxUI::getRound(node(R"(<x round="none"/>)")), Rounding::None);
    // Without a `round` attribute the second argument decides, and "-1" means rounding down.
    EXPECT_EQ(VxUI::getRound(node("<x/>"), "-1"), Rounding::Floor);
    EXPECT_EQ(VxUI::doRound(2.5, Rounding::Round), 3);
    // Halves go up, towards positive infinity, so -2.5 becomes -2 and not -3 as std::round would
    // give.
    EXPECT_EQ(VxUI::doRound(-2.5, Rounding::Round), -2);
    EXPECT_EQ(VxUI::doRound(-2.5, Rounding::Floor), -3);
    EXPECT_EQ(VxUI::doRound(2.25, Rounding::None), 2.25);
    const double nan = std::nan("");
    // Values outside the int32 range are clamped, and NaN becomes 0. Others are cut towards zero,
    // so -7.9 gives -7 where rounding down would give -8.
    EXPECT_EQ(VxUI::wholePart(nan), 0);
    EXPECT_EQ(VxUI::wholePart(1e300), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(VxUI::wholePart(-1e300), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(VxUI::wholePart(-7.9), -7);
    EXPECT_EQ(VxUI::doRound(nan, Rounding::Floor), 0);
    EXPECT_EQ(VxUI::doRound(1e20, Rounding::Ceil), std::numeric_limits<int32_t>::max());
}

TEST_F(UILayoutValues, UnreadableSizesFallBackToTheDefaults) {
    // "nan" and "abc" count as sizes not given. A width of "0" can be read, so it is kept as a
    // real 0.
    auto built = layout(R"(<data><chrome id="flat" width="nan"/><sprite id="s" width="abc" height="-x" color="0xff00ff00"/>
        <chrome id="none" width="0"/></data>)");
    ASSERT_NE(built->getAsset("flat"), nullptr);
    EXPECT_EQ(rect(built->getAsset("flat")), "0,0,10,10");
    EXPECT_EQ(rect(built->getAsset("s")), "0,0,1,1") << "sides left out draw one pixel";
    EXPECT_EQ(built->getAsset("none"), nullptr) << "a 9-slice of width 0 is not built";
}

TEST_F(UILayoutValues, SizeLimits) {
    // With several min_size nodes the larger value wins, so 150 beats 100.
    auto mins = ui->calcMaxMinSize(node(R"(<x><min_size width="100"/><min_size width="150" height="5"/></x>)"));
    ASSERT_TRUE(mins);
    EXPECT_EQ(mins->min_width, 150);
    EXPECT_EQ(mins->min_height, 5);
    // A maximum of 0 means no limit, held as infinity. The height is half of 720.
    auto maxes = ui->calcMaxMinSize(node(R"(<x><max_size width="0" height="50%"/></x>)"));
    ASSERT_TRUE(maxes);
    EXPECT_EQ(maxes->max_width, std::numeric_limits<double>::infinity());
    EXPECT_EQ(maxes->max_height, 360);
    // exact_size sets both limits to 20. The given 25 then raises the minimum to 25 but cannot
    // raise the maximum, so here the minimum ends above the maximum.
    auto exact = ui->calcMaxMinSize(node(R"(<x><exact_size width="20" height="30"/></x>)"), 25.0);
    EXPECT_EQ(exact->min_width, 25);
    EXPECT_EQ(exact->max_width, 20) << "a given width raises the minimum and only lowers the maximum";
    EXPECT_FALSE(ui->calcMaxMinSize(node("<x/>")));
}

}  // namespace
