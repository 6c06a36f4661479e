/*
 * Draws one small stage twice through a RecordingRenderer and checks what it kept. The stage holds
 * a single layer with an offset, an alpha and a scroll rectangle, and under it a bitmap and then a
 * shape. Draws therefore come out in child order, with the layer's state already folded into them.
 */
#include <gtest/gtest.h>

#include "platform/display/Bitmap.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/gl/RecordingRenderer.h"

namespace platform {
namespace {

TEST(RecordingRenderer, KeepsTheDrawsOfTheLastFrameInOrder) {
    Stage stage(100, 100);
    auto layer = std::make_shared<Sprite>();
    layer->setX(10);
    layer->setAlpha(0.5);
    layer->setScrollRect(Rectangle{0, 0, 50, 50});
    auto pixels = BitmapData::create(4, 4);
    auto bitmap = std::make_shared<Bitmap>(pixels, true);
    bitmap->setBlendMode(BlendMode::ADD);
    layer->addChild(bitmap);

    auto shape = std::make_shared<Shape>();
    Shader shader("void main(void) {}", "uniform sampler2D bitmap; void main(void) {}");
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(0, 0, 5, 5);
    shape->graphics().beginShaderFill(shader);
    // Six numbers make a transform, and each goes with a position in the index list, not with a
    // surviving quad. Index 1 takes the rect 2,2,2,2 with tx 3, index 5 is dropped with its
    // transform, and index 0 takes the third one, scaled by 2.
    shape->graphics().drawQuads({0, 0, 2, 2, 2, 2, 2, 2}, {1, 5, 0}, {1, 0, 0, 1, 3, 4, 1, 0, 0, 1, 0, 0, 2, 0, 0, 2, 0, 0});
    layer->addChild(shape);
    stage.addChild(layer);

    RecordingRenderer recorder;
    recorder.render(stage);
    // The second pass tells the two counters apart: frames add up to 2, while the draws stay at 3
    // instead of 6.
    recorder.render(stage);
    EXPECT_EQ(recorder.frames(), 2u);
    ASSERT_EQ(recorder.draws().size(), 3u);

    const RecordedDraw& first = recorder.draws()[0];
    EXPECT_EQ(first.kind, RecordedDraw::Kind::BITMAP);
    EXPECT_EQ(first.bitmap, pixels);
    EXPECT_TRUE(first.smoothing);
    EXPECT_EQ(first.state.blend, BlendMode::ADD);
    EXPECT_DOUBLE_EQ(first.state.alpha, 0.5);
    EXPECT_DOUBLE_EQ(first.state.matrix.tx, 10);
    EXPECT_EQ(first.clipDepth, 1u);

    EXPECT_EQ(recorder.draws()[1].kind, RecordedDraw::Kind::VECTOR);
    EXPECT_EQ(recorder.draws()[1].commands.size(), 3u);  // up to the quads: fill, rect, shader fill

    const RecordedDraw& quads = recorder.draws()[2];
    EXPECT_EQ(quads.kind, RecordedDraw::Kind::QUADS);
    ASSERT_EQ(quads.quads.size(), 2u);  // index 5 has no rect
    EXPECT_EQ(quads.quads[0].source, (Rectangle{2, 2, 2, 2}));
    EXPECT_DOUBLE_EQ(quads.quads[0].transform.tx, 3);
    EXPECT_EQ(quads.quads[1].source, (Rectangle{0, 0, 2, 2}));
    EXPECT_DOUBLE_EQ(quads.quads[1].transform.a, 2);
    EXPECT_EQ(recorder.quadCount(), 2u);

    ASSERT_EQ(recorder.clips().size(), 1u);
    // The rectangle is kept in the layer's own coordinates, so the layer's x of 10 does not show
    // in it.
    EXPECT_EQ(recorder.clips()[0].rect, (Rectangle{0, 0, 50, 50}));
}

}  // namespace
}  // namespace platform
