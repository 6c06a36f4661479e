/*
 * Checks how a camera gathers submitted quads and triangles into batches and turns them into
 * canvas commands. drawPixels and drawTriangles add to a linked list of items, extending the
 * newest item when its graphic and settings match and starting another when they don't; render
 * then issues a draw call per item that holds geometry. Items come from free lists shared by all
 * cameras and return there on clearDrawStack, so an item pointer is good only until its camera's
 * stack is cleared.
 */
#include "engine/camera/CameraFrontEnd.h"
#include "tests/engine_camera/CameraFixture.h"

#include "engine/camera/VxDrawItems.h"
#include "engine/graphics/VxGraphicsShader.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/graphics/frames/VxImageFrame.h"

using platform::ColorTransform;
using vx::VxCamera;
using vx::VxDrawBaseItem;
using vx::VxDrawItemStorage;
using vx::VxDrawQuadsItem;
using vx::VxFrame;
using vx::VxG;
using vx::VxGraphic;
using vx::VxMatrix;
namespace gfx = platform::gfx;

namespace {

// One submission to a camera: which graphic, and its render settings.
struct Submit {
    // A constructor with defaults lets the tables write {1} or {0, tint(0.5)}, and lets a vector
    // of n entries stand for n plain quads of graphic 0.
    Submit(int graphic = 0, std::optional<ColorTransform> transform = {}, std::optional<platform::BlendMode> blend = {},
           bool smoothing = false)
        : graphic(graphic), transform(transform), blend(blend), smoothing(smoothing) {}
    int graphic;
    std::optional<ColorTransform> transform;
    std::optional<platform::BlendMode> blend;
    bool smoothing;
};

// Adds two 8 x 8 graphics, red and green, to the camera fixture. graphics[i] and frames[i] belong
// together, so a test can name both by one index.
class DrawStackTest : public CameraTest {
protected:
    void SetUp() override {
        CameraTest::SetUp();
        for (uint32_t c : {0xFFFF0000u, 0xFF00FF00u}) {
            auto g = vx::BitmapCache::instance().create(8, 8, c, true);
            graphics.push_back(g);
            frames.push_back(g->get_imageFrame()->get_frame());
        }
    }

    // Submits every entry once, frame by frame, then renders the camera.
    std::vector<VxDrawQuadsItem*> run(VxCamera& cam, const std::vector<Submit>& submits) {
        // The counter is static and shared by all cameras, so it has to start at 0 for each run.
        VxDrawBaseItem::drawCalls = 0;
        // The items of an earlier run go back to the free lists before new ones are taken, so
        // pointers returned by a previous run on this camera no longer hold.
        cam.clearDrawStack();
        cam.clearCanvas();
        VxMatrix m;
        for (const auto& s : submits)
            cam.drawPixels(frames[s.graphic], nullptr, m, s.transform ? &*s.transform : nullptr, s.blend, s.smoothing);
        cam.render();
        std::vector<VxDrawQuadsItem*> items;
        // render leaves the stack in place, which is why it can be walked afterwards. The cast
        // holds because drawPixels alone filled this stack, so it contains nothing but quad items.
        for (auto* item = cam.headOfDrawStack(); item; item = item->next)
            items.push_back(static_cast<VxDrawQuadsItem*>(item));
        return items;
    }

    std::vector<std::shared_ptr<VxGraphic>> graphics;
    std::vector<std::shared_ptr<VxFrame>> frames;
};

ColorTransform tint(double red, double alpha = 1, double redOffset = 0) {
    ColorTransform t;
    t.redMultiplier = red;
    t.alphaMultiplier = alpha;
    t.redOffset = redOffset;
    return t;
}

}  // namespace

TEST_F(DrawStackTest, HundredQuadsOfOneGraphicMakeOneDrawCall) {
    auto cam = camera();
    auto items = run(*cam, std::vector<Submit>(100));
    ASSERT_EQ(items.size(), 1u);
    // Per quad the batch stores 4 rectangle values, 6 matrix values and 1 alpha, hence 400, 600
    // and 100 for 100 quads.
    EXPECT_EQ(items[0]->rects.size(), 400u);
    EXPECT_EQ(items[0]->transforms.size(), 600u);
    EXPECT_EQ(items[0]->alphas.size(), 100u);
    EXPECT_EQ(VxDrawBaseItem::drawCalls, 1);
    auto quads = commandsOf<gfx::DrawQuads>(cam->canvas->graphics());
    ASSERT_EQ(quads.size(), 1u);
    EXPECT_EQ(quads[0].count(), 100u);
    auto fills = commandsOf<gfx::BeginShaderFill>(cam->canvas->graphics());
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].shader.input("bitmap")->input, graphics[0]->bitmap());
}

// A quad joins only the newest batch, never an older one, because drawing order must be kept:
// graphics 0, 1, 0 make three batches, not two. A tint or offsets split plain quads from coloured
// ones, while alpha alone does not, as it is stored per quad in every batch.
TEST_F(DrawStackTest, SettingsThatDifferSplitBatchesInSubmissionOrder) {
    struct Case {
        const char* name;
        std::vector<Submit> submits;
        size_t items;
    };
    const std::vector<Case> cases = {
        {"alternating graphics", {{0}, {1}, {0}}, 3},
        {"smoothing", {{0}, {0, {}, {}, true}}, 2},
        {"tint", {{0, tint(0.5)}, {0}}, 2},
        {"alpha only", {{0, tint(1, 0.5)}, {0}}, 1},
        {"offsets", {{0}, {0, tint(1, 1, 10)}}, 2},
        {"blend", {{0, {}, platform::BlendMode::ADD}, {0, {}, platform::BlendMode::MULTIPLY}, {0}}, 3},
        {"same blend", {{0, {}, platform::BlendMode::ADD}, {0, {}, platform::BlendMode::ADD}}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cam = camera();
        auto items = run(*cam, c.submits);
        EXPECT_EQ(items.size(), c.items);
        EXPECT_EQ(VxDrawBaseItem::drawCalls, static_cast<int>(c.items));
        EXPECT_EQ(commandsOf<gfx::DrawQuads>(cam->canvas->graphics()).size(), c.items);
        // The field stays 0 in the blend cases too, so the number of items is what shows the split
        // there.
        for (auto* item : items) EXPECT_EQ(item->blending, 0);
    }
}

TEST_F(DrawStackTest, ColouredQuadsCarryPerVertexMultipliersAndOffsets) {
    auto cam = camera();
    auto items = run(*cam, {{0, tint(0.5, 0.25, 20)}, {0, tint(0.75, 1, 5)}});
    ASSERT_EQ(items.size(), 1u);
    auto& item = *items[0];
    ASSERT_TRUE(item.colorMultipliers && item.colorOffsets);
    // Each quad has 4 vertices with 4 channels, so two quads give 2 * 4 * 4 = 32 values. Different
    // tints can share a batch because the colours travel with the vertices.
    EXPECT_EQ(item.colorMultipliers->size(), 32u);
    EXPECT_EQ(item.colorOffsets->size(), 32u);
    // The fourth multiplier is 1 although the tint's alpha is 0.25. Alpha goes into alphas
    // instead, and having it in both places would apply it twice.
    EXPECT_EQ((std::vector<double>(item.colorMultipliers->begin(), item.colorMultipliers->begin() + 4)),
              (std::vector<double>{0.5, 1, 1, 1}));
    EXPECT_EQ((*item.colorOffsets)[0], 20);
    // The second quad's values start at 16, after the first quad's 4 vertices of 4 channels.
    EXPECT_EQ((*item.colorOffsets)[16], 5);
    EXPECT_EQ(item.alphas[0], 0.25);
    EXPECT_EQ(item.alphas[1], 1);
    auto fill = commandsOf<gfx::BeginShaderFill>(cam->canvas->graphics()).at(0);
    EXPECT_EQ(fill.shader.parameter("hasColorTransform")->value, std::vector<double>{1});
    EXPECT_EQ(fill.shader.parameter("hasTransform")->value, std::vector<double>{1});
    EXPECT_EQ(fill.shader.parameter("colorMultiplier")->value, *item.colorMultipliers);
}

TEST_F(DrawStackTest, RecordedQuadsStayAsDrawnWhileLaterFramesAreBatched) {
    auto cam = camera();
    // Draws one frame of two quads at x and returns a copy of the recorded command. The copy
    // shares the batch's arrays, so whoever keeps it keeps that frame's storage in use.
    auto frameAt = [&](double x) {
        cam->clearDrawStack();
        cam->clearCanvas();
        VxMatrix m;
        m.translate(x, 0);
        cam->drawPixels(frames[0], nullptr, m);
        cam->drawPixels(frames[0], nullptr, m);
        cam->render();
        return commandsOf<gfx::DrawQuads>(cam->canvas->graphics()).at(0);
    };
    std::vector<gfx::DrawQuads> kept;
    for (double x : {5, 7, 9, 11}) kept.push_back(frameAt(x));
    // Taken from the last frame and used only to compare addresses, never read through.
    const double* storage = static_cast<VxDrawQuadsItem*>(cam->headOfDrawStack())->transforms.data();
    for (size_t i = 0; i < kept.size(); ++i) {
        ASSERT_EQ(kept[i].count(), 2u);
        // Entry 4 of the matrix is the x shift, so the kept commands must still read 5, 7, 9 and
        // 11. If a later frame wrote into arrays that a kept command refers to, the older ones
        // would change with it.
        EXPECT_EQ(kept[i].transform(1)[4], 5 + 2 * double(i));
    }
    // With the copies gone nothing outside the camera holds the arrays any more, and the next
    // frames can go on in the same storage instead of taking a new one each time.
    kept.clear();
    frameAt(13);
    frameAt(15);
    EXPECT_EQ(static_cast<VxDrawQuadsItem*>(cam->headOfDrawStack())->transforms.data(), storage)
        << "a steady frame reuses the batch's storage";
}

TEST_F(DrawStackTest, ItemsGoBackToTheSharedFreeListsAndAreReusedEmpty) {
    auto a = camera(), b = camera();
    run(*a, {{0}, {1}});
    run(*b, {{1}});
    // Counted while a holds two items and b one. Clearing a must return exactly its two and leave
    // b's alone.
    int freeBefore = VxDrawItemStorage::freeQuads();
    a->clearDrawStack();
    EXPECT_EQ(VxDrawItemStorage::freeQuads(), freeBefore + 2);
    EXPECT_EQ(a->headOfDrawStack(), nullptr);
    auto items = run(*a, {{0}});
    ASSERT_EQ(items.size(), 1u);
    // Just the 4 values of the new quad: a reused item has to come back without the rectangles of
    // its last use.
    EXPECT_EQ(items[0]->rects.size(), 4u);
    EXPECT_EQ(VxDrawItemStorage::freeQuads(), freeBefore + 1);
}

TEST_F(DrawStackTest, FillCoversTheViewWithAOnePixelMargin) {
    auto cam = camera();
    cam->fill(0x123456, true, 1);
    auto rects = commandsOf<gfx::DrawRect>(cam->canvas->graphics());
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].x, -1);
    EXPECT_EQ(rects[0].y, -1);
    // One pixel more on each side: from -1, with 1280 + 2 and 720 + 2.
    EXPECT_EQ(rects[0].width, 1282);
    EXPECT_EQ(rects[0].height, 722);
    // An alpha of 0 draws nothing, so the count stays at the one rectangle from before.
    cam->fill(0x123456, true, 0);
    EXPECT_EQ(commandsOf<gfx::DrawRect>(cam->canvas->graphics()).size(), 1u);
}

TEST_F(DrawStackTest, FrameCycleFillsBackgroundThenBatchesThenOverlays) {
    VxG::cameras->reset();
    auto cam = VxG::camera;
    cam->bgColor = 0x80102030;
    // The effects are started one update apart, so that in the final frame both show with
    // different strengths and can be told apart by their alpha.
    cam->flash(0x00FFFFFF, 2);
    cam->update(1);  // flash at 0.5
    cam->fade(0x80000000, 2);
    cam->update(1);  // fade at 0.5, flash at 0
    cam->flash(0x00FFFFFF, 2, nullptr, true);
    cam->update(1);  // flash 0.5, fade 1
    // The frame runs in this order: lock clears the stack and canvas and fills the background, the
    // draws are only queued, render turns them into commands, and unlock closes the frame. Drawing
    // before lock would be wiped.
    VxG::cameras->lock();
    VxMatrix m;
    cam->drawPixels(frames[0], nullptr, m);
    VxG::cameras->render();
    VxG::cameras->unlock();
    auto fills = commandsOf<gfx::BeginFill>(cam->canvas->graphics());
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_EQ(fills[0].color, 0x102030u);
    // The colour's alpha byte is split off and becomes the fill's alpha: 0x80 is 128 of 255,
    // leaving 0x102030 as the colour.
    EXPECT_NEAR(fills[0].alpha, 128 / 255.0, 1e-12);
    EXPECT_NEAR(fills[1].alpha, 0.5, 1e-12);              // an alpha byte of 0 counts as 255
    EXPECT_NEAR(fills[2].alpha, 1.0 * 128 / 255, 1e-12);  // the fade, drawn last
    const auto& commands = cam->canvas->graphics().commands();
    size_t quadsAt = 0, lastFillAt = 0;
    for (size_t i = 0; i < commands.size(); ++i) {
        if (std::holds_alternative<gfx::DrawQuads>(commands[i])) quadsAt = i;
        if (std::holds_alternative<gfx::BeginFill>(commands[i])) lastFillAt = i;
    }
    EXPECT_LT(quadsAt, lastFillAt);

    cam->set_visible(false);
    VxG::cameras->lock();
    EXPECT_NE(cam->headOfDrawStack(), nullptr);  // invisible: neither cleared nor filled
    EXPECT_FALSE(cam->canvas->graphics().commands().empty());
}

TEST_F(DrawStackTest, TrianglesOutsideTheViewAreCulledButTheItemStarts) {
    auto cam = camera();
    // All three corners lie left of x = 0, so no vertices are stored, but the item has already
    // been put on the stack.
    cam->drawTriangles(graphics[0], {-30, 0, -10, 0, -10, 20}, {0, 1, 2}, {0, 0, 1, 0, 1, 1});
    auto* item = static_cast<vx::VxDrawTrianglesItem*>(cam->headOfDrawStack());
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->vertices.size(), 0u);
    std::vector<int32_t> oneColour{static_cast<int32_t>(0xFFFF0000)};
    cam->drawTriangles(graphics[0], {10, 0, 30, 0, 30, 20}, {0, 1, 2}, {0, 0, 1, 0, 1, 1}, &oneColour);
    auto* coloured = static_cast<vx::VxDrawTrianglesItem*>(item->next);
    ASSERT_NE(coloured, nullptr);  // colour flag differs: a new item
    EXPECT_EQ(coloured->get_numTriangles(), 1);
    ASSERT_EQ(coloured->colors.size(), 3u);  // too few colours: the rest read as white
    EXPECT_EQ(coloured->colors[2], static_cast<int32_t>(0xFFFFFFFF));
    // Two items are on the stack, yet the one without vertices issues no draw call.
    VxDrawBaseItem::drawCalls = 0;
    cam->render();
    EXPECT_EQ(VxDrawBaseItem::drawCalls, 1);
}

// Each fill carries its own batch's values; the shader the batches share keeps none, so
// an uncoloured batch after a coloured one carries no colours of it.
TEST_F(DrawStackTest, FillsCarryTheirBatchValuesAndLeaveTheSharedShaderAsItWas) {
    auto shader = std::make_shared<vx::VxGraphicsShader>();
    // Both batches of graphic 0 now use this one shader object, the first with colours and the
    // last without, so values left in it by the first would show up in the last.
    graphics[0]->shader = shader;
    auto cam = camera();
    run(*cam, {{0, tint(0.5, 0.25)}, {1}, {0}});
    auto fills = commandsOf<gfx::BeginShaderFill>(cam->canvas->graphics());
    ASSERT_EQ(fills.size(), 3u);
    auto alphas = [&](size_t fill) {
        // The alphas sit in quadValues, a shared array with one entry per quad, and not in value
        // like the colour parameters.
        const platform::SharedArray<double>& a = fills[fill].shader.parameter("alpha")->quadValues;
        return std::vector<double>(a.begin(), a.end());
    };
    EXPECT_EQ(alphas(0), std::vector<double>{0.25});
    // One quad with 4 vertices of 4 channels gives 16.
    EXPECT_EQ(fills[0].shader.parameter("colorMultiplier")->value.size(), 16u);
    EXPECT_EQ(alphas(2), std::vector<double>{1});
    EXPECT_TRUE(fills[2].shader.parameter("colorMultiplier")->value.empty());
    EXPECT_EQ(fills[2].shader.input("bitmap")->input, graphics[0]->bitmap());
    // The batches' values belong to the recorded fills. The shared shader must end as empty as it
    // began, its bitmap input included.
    EXPECT_TRUE(shader->parameter("alpha")->value.empty());
    EXPECT_TRUE(shader->parameter("alpha")->quadValues.empty());
    EXPECT_TRUE(shader->parameter("colorMultiplier")->value.empty());
    EXPECT_EQ(shader->input("bitmap")->input, nullptr);
}
