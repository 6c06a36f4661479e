// Shader filters run over a display object's own image, drawn by GL offscreen.
#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/gl/RecordingRenderer.h"
#include "tests/platform_gl/FilterTestShaders.h"
#include "tests/platform_gl/GlTestContext.h"

namespace platform::test {
namespace {

// Red and blue differ, so a swap that wrongly reached the backdrop would show as 0x804020.
constexpr uint32_t kBackdrop = 0x204080;

class GlFilterTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one must stop by
        // itself before it touches the stage.
        if (IsSkipped()) return;
        auto backdrop = std::make_shared<Shape>();
        backdrop->graphics().beginFill(kBackdrop);
        backdrop->graphics().drawRect(0, 0, kSize, kSize);
        stage->addChild(backdrop);
        // Two 8x8 squares with a transparent gap between them, at (8, 8) and (24, 8).
        layer = std::make_shared<Sprite>();
        layer->setX(8);
        layer->setY(8);
        for (double x : {0.0, 16.0}) {
            auto square = std::make_shared<Bitmap>(BitmapData::create(8, 8, true, 0xFF1020C0));
            square->setX(x);
            layer->addChild(square);
        }
        stage->addChild(layer);
    }

    std::shared_ptr<Sprite> layer;
};

TEST_F(GlFilterTest, FilterChangesOnlyTheObjectsOwnPixels) {
    layer->setFilters({swapRedBlue()});
    auto image = frame();
    EXPECT_TRUE(rgbNear(image->getPixel32(10, 10), 0xC02010));
    EXPECT_TRUE(rgbNear(image->getPixel32(30, 15), 0xC02010));
    // The squares cover x 8 to 16 and 24 to 32, so x = 20 lies inside the filtered layer's bounds
    // but on no square.
    EXPECT_TRUE(rgbNear(image->getPixel32(20, 10), kBackdrop)) << "the transparent gap shows the backdrop as it is";
    EXPECT_TRUE(rgbNear(image->getPixel32(40, 40), kBackdrop));
    EXPECT_TRUE(rgbNear(image->getPixel32(4, 4), kBackdrop));

    layer->setFilters({});
    image = frame();
    EXPECT_TRUE(rgbNear(image->getPixel32(10, 10), 0x1020C0)) << "removed filters leave the plain image";
}

TEST_F(GlFilterTest, FiltersRunInOrderWithTheirUniforms) {
    auto keepRed = keepChannels(1, 0, 0);
    // The order matters. Swapping 0x1020C0 gives 0xC02010, and keeping red then leaves 0xC00000.
    // Keeping red first leaves 0x100000, which the swap turns into 0x000010. Two swaps cancel out.
    struct Case {
        FilterList filters;
        uint32_t expected;
    } cases[] = {
        {{swapRedBlue(), keepRed}, 0xC00000},
        {{keepRed, swapRedBlue()}, 0x000010},
        {{swapRedBlue(), swapRedBlue()}, 0x1020C0},
    };
    for (const Case& c : cases) {
        layer->setFilters(c.filters);
        EXPECT_TRUE(rgbNear(frame()->getPixel32(10, 10), c.expected)) << "filters " << c.filters.size();
    }
    // The shader is shared: a changed uniform shows on the next frame.
    layer->setFilters({keepRed});
    keepRed->shader()->parameter("keep")->value = {0, 1, 0, 1};
    // Keeping green alone leaves 0x002000 of 0x1020C0, without another call to setFilters.
    EXPECT_TRUE(rgbNear(frame()->getPixel32(10, 10), 0x002000));
}

TEST_F(GlFilterTest, NestedAndPlacedFilteredObjects) {
    // A filtered child of a filtered parent: both swaps apply to the child's pixels.
    layer->getChildAt(1)->setFilters({swapRedBlue()});
    layer->setFilters({swapRedBlue()});
    // Doubling the width puts the first square at x 8 to 24 and the second at 40 to 56, with the
    // gap between them. The first square gets only the layer's swap, while the second is swapped
    // twice and so is back at its own colour.
    layer->setScaleX(2);
    auto image = frame();
    EXPECT_TRUE(rgbNear(image->getPixel32(10, 10), 0xC02010));
    EXPECT_TRUE(rgbNear(image->getPixel32(42, 10), 0x1020C0)) << "the scaled child at 8 + 2 * 16";
    EXPECT_TRUE(rgbNear(image->getPixel32(54, 10), 0x1020C0));
    EXPECT_TRUE(rgbNear(image->getPixel32(58, 10), kBackdrop));
    EXPECT_TRUE(rgbNear(image->getPixel32(30, 10), kBackdrop));
    EXPECT_TRUE(rgbNear(image->getPixel32(40, 40), kBackdrop));
}

TEST_F(GlFilterTest, BrokenFilterShaderLeavesTheImageUnfiltered) {
    // The fragment source reads an undeclared name, so it can't compile. The object must still be
    // drawn, and the filters after the broken one must still run.
    auto broken = std::make_shared<BitmapFilter>(
        std::make_shared<Shader>(kTexturedVertexSource, "void main(void) { gl_FragColor = undefinedName; }"));
    layer->setFilters({broken});
    auto image = frame();
    EXPECT_TRUE(rgbNear(image->getPixel32(10, 10), 0x1020C0));
    EXPECT_TRUE(rgbNear(image->getPixel32(20, 10), kBackdrop));
    layer->setFilters({broken, swapRedBlue()});
    EXPECT_TRUE(rgbNear(frame()->getPixel32(10, 10), 0xC02010)) << "the working filter still runs";
}

TEST_F(GlFilterTest, RecordingRendererSeesTheFiltersAndTheirDraws) {
    auto swap = swapRedBlue();
    layer->setFilters({swap});
    RecordingRenderer recorder;
    recorder.render(*stage);
    ASSERT_EQ(recorder.filters().size(), 1u);
    const RecordedFilters& recorded = recorder.filters()[0];
    EXPECT_EQ(recorded.filters, FilterList{swap});
    // The bounds join both squares in stage coordinates: x from 8 to 24 + 8 = 32, so 24 wide, and
    // 8 high.
    EXPECT_EQ(recorded.stageBounds, (Rectangle{8, 8, 24, 8}));
    // Draw 0 is the backdrop and draws 1 and 2 are the squares. endDraw is one past the last, so
    // the range is 1 up to but not including 3.
    EXPECT_EQ(recorded.firstDraw, 1u) << "after the backdrop";
    EXPECT_EQ(recorded.endDraw, 3u) << "the two squares";
    layer->setFilters({});
    // The recorder is used again on purpose: an empty list also shows that a render drops what the
    // previous one recorded.
    recorder.render(*stage);
    EXPECT_TRUE(recorder.filters().empty());
}

}  // namespace
}  // namespace platform::test
