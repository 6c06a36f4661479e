/*
 * Checks the geometry, colour, visibility and hit testing of display objects. The tests build
 * small trees, set properties on parents and children, and compare the combined result with values
 * worked out by hand. Several tests change the same tree step by step, so later expectations
 * depend on the settings made before them.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"

using namespace platform;

namespace {

// Draws the rectangle at (x, y) inside the shape and leaves the shape's own position at zero, so a
// later setX or setY adds to it.
std::shared_ptr<Shape> box(double x, double y, double w, double h) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(0xFF0000);
    s->graphics().drawRect(x, y, w, h);
    return s;
}

// Allows for rounding in composed and inverted matrices; the tolerance is absolute.
void expectPoint(const Point& p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

}  // namespace

// The result lies above -180 and up to 180 inclusive, so -180 becomes 180. Whole turns drop out:
// 270 - 360 = -90 and 725 - 720 = 5.
TEST(DisplayTransform, RotationIsKeptWithinHalfTurns) {
    struct Case {
        double in, out;
    } cases[] = {{0, 0}, {90, 90}, {180, 180}, {-180, 180}, {270, -90}, {-270, 90}, {540, 180}, {725, 5}};
    DisplayObject o;
    for (const auto& c : cases) {
        o.setRotation(c.in);
        EXPECT_DOUBLE_EQ(o.rotation(), c.out) << c.in;
    }
}

// NaN needs its own row because every comparison with it is false, so a clamp made of comparisons
// could let it through.
TEST(DisplayTransform, AlphaIsClampedAndNaNBecomesZero) {
    struct Case {
        double in, out;
    } cases[] = {{0.5, 0.5}, {-1, 0}, {2, 1}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    DisplayObject o;
    for (const auto& c : cases) {
        o.setAlpha(c.in);
        EXPECT_DOUBLE_EQ(o.alpha(), c.out) << c.in;
    }
}

TEST(DisplayTransform, WorldMatrixComposesScaleRotationAndPosition) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    parent->setX(10);
    parent->setY(20);
    parent->setScaleX(2);
    parent->setScaleY(2);
    child->setX(5);
    child->setRotation(90);

    // (1, 0) turns to (0, 1), moves to (5, 1), doubles to (10, 2), moves to (20, 22).
    expectPoint(child->localToGlobal({1, 0}), 20, 22);
    expectPoint(child->globalToLocal({20, 22}), 1, 0);
    // The comparisons below are exact on purpose: the cosine of 90 degrees computed in doubles is
    // a tiny nonzero number, so quarter turns cannot come straight from the library function.
    Matrix m = child->worldMatrix();
    EXPECT_EQ(m.a, 0);  // quarter turns are exact
    EXPECT_EQ(m.b, 2);

    // A singular transform maps every point to the origin rather than to NaN.
    parent->setScaleX(0);
    expectPoint(child->globalToLocal({20, 22}), 0, 0);
}

// Multipliers multiply down the tree, and a child's offset is scaled by the parent's multiplier
// before the parent's own offset is added: 10 + 0.5 * 20 = 20. Alpha follows the same rule, 0.5 *
// 0.5 = 0.25.
TEST(DisplayTransform, ColourTransformsComposeUpTheTree) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    ColorTransform outer;
    outer.redMultiplier = 0.5;
    outer.redOffset = 10;
    parent->setColorTransform(outer);
    parent->setAlpha(0.5);
    ColorTransform inner;
    inner.redOffset = 20;
    inner.greenMultiplier = 0.25;
    child->setColorTransform(inner);
    child->setAlpha(0.5);

    ColorTransform world = child->worldColorTransform();
    EXPECT_DOUBLE_EQ(world.redMultiplier, 0.5);
    EXPECT_DOUBLE_EQ(world.redOffset, 10 + 0.5 * 20);
    EXPECT_DOUBLE_EQ(world.greenMultiplier, 0.25);
    EXPECT_DOUBLE_EQ(world.alphaMultiplier, 0.25);
    EXPECT_DOUBLE_EQ(child->worldAlpha(), 0.25);
}

TEST(DisplayTransform, VisibilityNeedsEveryAncestor) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    EXPECT_TRUE(child->worldVisible());
    parent->setVisible(false);
    EXPECT_FALSE(child->worldVisible());
    // The child's own flag is untouched by its parent, so showing the parent again would bring the
    // child back.
    EXPECT_TRUE(child->visible());
}

TEST(DisplayTransform, SizeComesFromChildrenTimesScaleAndWritesScale) {
    // Two stacked boxes 16 and 30 high at double scale make 92.
    auto tray = std::make_shared<Sprite>();
    auto top = box(0, 0, 100, 16);
    auto bottom = box(0, 0, 100, 30);
    bottom->setY(16);
    tray->addChild(top);
    tray->addChild(bottom);
    tray->setScaleX(2);
    tray->setScaleY(2);
    EXPECT_DOUBLE_EQ(tray->height(), 92);
    EXPECT_DOUBLE_EQ(tray->width(), 200);

    // Writing a width sets the scale from the unscaled content: 50 / 100 = 0.5, whatever the scale
    // was before.
    tray->setWidth(50);
    EXPECT_DOUBLE_EQ(tray->scaleX(), 0.5);
    // An empty object cannot be sized.
    auto empty = std::make_shared<Sprite>();
    // With a content width of zero there is nothing to divide by, so the scale stays at 1.
    empty->setWidth(10);
    EXPECT_DOUBLE_EQ(empty->scaleX(), 1);
}

TEST(DisplayTransform, ScrollRectShowsItsWindowAtTheOrigin) {
    Stage stage(400, 300);
    auto view = std::make_shared<Sprite>();
    auto content = box(0, 0, 200, 200);
    view->addChild(content);
    view->setX(100);
    view->setScrollRect(Rectangle{10, 20, 50, 40});
    stage.addChild(view);

    // Content (10, 20) is drawn at the view's origin.
    expectPoint(content->localToGlobal({10, 20}), 100, 0);
    // The window sets the size, not the content of 200 by 200 behind it.
    EXPECT_DOUBLE_EQ(view->width(), 50);
    EXPECT_DOUBLE_EQ(view->height(), 40);
    Rectangle bounds = view->getBounds(&stage);
    EXPECT_EQ(bounds, (Rectangle{100, 0, 50, 40}));

    // Left and top edges belong to the window, right and bottom do not: x 149 hits, but 150 = 100
    // + 50 misses. Content fills the whole window, so both forms of hitTestPoint must agree.
    struct Case {
        double x, y;
        bool hit;
    } cases[] = {{100, 0, true}, {149, 39, true}, {150, 10, false}, {120, 41, false}, {99, 10, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(view->hitTestPoint(c.x, c.y, true), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(view->hitTestPoint(c.x, c.y), c.hit) << c.x << "," << c.y;
    }
}

// The quarter turn takes (x, y) to (-y, x), so x runs from -20 to 0 and, moved by 5, from -15 to
// 5.
TEST(DisplayTransform, BoundsInAnotherSpace) {
    auto root = std::make_shared<Sprite>();
    auto child = box(0, 0, 10, 20);
    root->addChild(child);
    child->setX(5);
    child->setRotation(90);
    // Turned a quarter: 20 wide, 10 high, left of x 5.
    EXPECT_EQ(child->getBounds(root.get()), (Rectangle{-15, 0, 20, 10}));
    // With no target space the bounds are in the child's own space, without its position or
    // rotation.
    EXPECT_EQ(child->getBounds(nullptr), (Rectangle{0, 0, 10, 20}));
}

TEST(DisplayTransform, PointerTargetIsTheTopmostInteractiveObject) {
    Stage stage(200, 200);
    auto back = std::make_shared<Sprite>();
    back->addChild(box(0, 0, 100, 100));
    auto front = std::make_shared<Sprite>();
    front->addChild(box(50, 50, 100, 100));
    stage.addChild(back);
    stage.addChild(front);

    // Shapes count for their container; overlapping: the later child wins.
    EXPECT_EQ(stage.pointerTargetAt({10, 10}), back.get());
    EXPECT_EQ(stage.pointerTargetAt({60, 60}), front.get());
    // Empty stage gives null here, not the stage itself, so a caller has to handle that.
    EXPECT_EQ(stage.pointerTargetAt({190, 10}), nullptr);

    // A container that takes no mouse events, nor its children, is passed through.
    front->setMouseEnabled(false);
    front->setMouseChildren(false);
    EXPECT_EQ(stage.pointerTargetAt({60, 60}), back.get());
    // Only the front box covers this point; the back one ends at 100, so nothing is left to hit.
    EXPECT_EQ(stage.pointerTargetAt({120, 120}), nullptr);

    // Hidden objects are never hit.
    back->setVisible(false);
    // Front is still switched off from the step above, so hiding back leaves no candidate.
    EXPECT_EQ(stage.pointerTargetAt({10, 10}), nullptr);

    // mouseChildren false gives a child's hit to its container.
    auto group = std::make_shared<Sprite>();
    auto inner = std::make_shared<Sprite>();
    inner->addChild(box(0, 0, 10, 10));
    group->addChild(inner);
    // Puts the inner box at 180 to 190, clear of both earlier containers, so their settings cannot
    // affect the last two checks.
    group->setX(180);
    stage.addChild(group);
    EXPECT_EQ(stage.pointerTargetAt({185, 5}), inner.get());
    group->setMouseChildren(false);
    EXPECT_EQ(stage.pointerTargetAt({185, 5}), group.get());
}
