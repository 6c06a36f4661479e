/*
 * Tests sprites for overlap by the alpha of their current frames and builds walls around a camera.
 * The sprite test narrows the work in stages: bounds on screen, their intersection, then a pixel
 * scan that stops at the first hit. Rotated sprites are first drawn into canvases borrowed from
 * VxBitmapDataPool, which go back before the result is returned. The rectangles and matrices are
 * one shared set, so a check must finish before another begins.
 */
#include "engine/collision/VxCollision.h"

#include <cmath>

#include "engine/bitmaputil/VxBitmapDataPool.h"
#include "engine/camera/VxCamera.h"
#include "engine/collision/VxTileblock.h"
#include "engine/core/VxG.h"
#include "engine/math/VxMatrix.h"
#include "engine/math/VxRect.h"
#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

using platform::toInt32;

// Scratch objects of pixelPerfectCheck, reused by every call.
struct Scratch {
    VxRect boundsA, boundsB;
    // Held by pointer because the intersection call takes its result rectangle as a shared one.
    VxRect::Ptr intersect = std::make_shared<VxRect>();
    VxMatrix matrixA, matrixB, testMatrix;
};

Scratch& scratch() {
    static Scratch s;
    return s;
}

// The sprite's screen bounds: its frame, or with rotation a square around its origin
// whose half side is the origin's distance from the frame's corner.
void screenBounds(const VxSprite& s, const VxCamera& camera, bool rotation, VxRect& bounds) {
    // The scroll share is cut to a whole pixel before it is subtracted: a scroll of 10.7 with a
    // factor of 0.5 shifts the sprite by 5, not 5.35.
    double px = s.x - toInt32(camera.scroll.x * s.scrollFactor->x()) - s.offset->x();
    double py = s.y - toInt32(camera.scroll.y * s.scrollFactor->y()) - s.offset->y();
    if (!rotation) {
        bounds.set(px, py, s.frameWidth, s.frameHeight);
        return;
    }
    double cx = s.origin->x(), cy = s.origin->y();
    // With the origin at (3, 4), r is 5; a frame at (100, 50) then gets a 10 by 10 square at (98,
    // 49), centred on the origin's place (103, 54). The size does not depend on the angle.
    double r = std::sqrt(cx * cx + cy * cy);
    bounds.set(px + cx - r, py + cy - r, 2 * r, 2 * r);
}

// The sprite's frame turned by its angle about its origin, centred in a pooled canvas
// of the bounds' size.
std::shared_ptr<platform::BitmapData> rotatedCanvas(const VxSprite& s, const platform::BitmapData& pixels,
                                                    const VxRect& bounds, VxMatrix& m) {
    // The order matters: the origin goes to (0, 0) first so that the turn happens about it, and
    // only then moves to the canvas centre, which matches the centre of the square from
    // screenBounds.
    m.identity();
    m.translate(-s.origin->x(), -s.origin->y());
    m.rotate(s.angle * M_PI / 180);
    m.translate(bounds.width * 0.5, bounds.height * 0.5);
    // Borrowed from the pool; the caller has to put it back.
    auto canvas =
        VxBitmapDataPool::get(toInt32(std::floor(bounds.width)), toInt32(std::floor(bounds.height)), true, 0u, false);
    canvas->draw(pixels, &m, nullptr, platform::BlendMode::NORMAL, nullptr, false);
    return canvas;
}

// Alpha of (x, y) in a bitmap; 0 outside it.
int alphaAt(const platform::BitmapData& bmd, int x, int y) {
    // Lets callers scan past the bitmap's edges without checks of their own, as rounded offsets
    // may lead there.
    if (x < 0 || y < 0 || x >= bmd.width() || y >= bmd.height() || !bmd.data()) return 0;
    return int(bmd.data()[size_t(y) * size_t(bmd.width()) + size_t(x)] >> 24);
}

}  // namespace

bool VxCollision::pixelPerfectCheck(const std::shared_ptr<VxSprite>& contact, const std::shared_ptr<VxSprite>& target,
                                    int tolerance, std::shared_ptr<VxCamera> camera) {
    if (!contact || !target) return false;
    if (!camera) camera = VxG::camera;
    if (!camera) return false;
    auto& s = scratch();
    // One turned sprite switches both to square bounds and canvases, so the two sources are always
    // prepared the same way.
    const bool rotation = contact->angle != 0 || target->angle != 0;
    screenBounds(*contact, *camera, rotation, s.boundsA);
    screenBounds(*target, *camera, rotation, s.boundsB);
    s.intersect->set(0, 0, 0, 0);
    const VxRect& intersect = *s.boundsA.intersection(s.boundsB, s.intersect);
    // An overlap thinner than one pixel is no hit; leaving here also spares both frame draws.
    if (intersect.width < 1 || intersect.height < 1) return false;

    s.matrixA.identity();
    // Holds the negated offset of the overlap inside A's bounds, which is negated again below:
    // bounds at 10 and an overlap at 14 give tx = -4 and a first column ax = 4.
    s.matrixA.translate(-(intersect.x - s.boundsA.x), -(intersect.y - s.boundsA.y));
    s.matrixB.identity();
    s.matrixB.translate(-(intersect.x - s.boundsB.x), -(intersect.y - s.boundsB.y));
    // The frames are drawn before framePixels is read, so the scan sees the current frame.
    contact->drawFrame();
    target->drawFrame();
    auto sourceA = contact->framePixels, sourceB = target->framePixels;
    if (!sourceA || !sourceB) return false;
    const int width = toInt32(intersect.width), height = toInt32(intersect.height);
    if (rotation) {
        // Both calls can share testMatrix, since each resets it and finishes drawing before it
        // returns.
        sourceA = rotatedCanvas(*contact, *sourceA, s.boundsA, s.testMatrix);
        sourceB = rotatedCanvas(*target, *sourceB, s.boundsB, s.testMatrix);
    }
    const int ax = toInt32(-s.matrixA.tx), ay = toInt32(-s.matrixA.ty);
    const int bx = toInt32(-s.matrixB.tx), by = toInt32(-s.matrixB.ty);
    bool hit = false;
    // Both loops end on the first common pixel. With a tolerance of 0 or less the very first pixel
    // counts, as an alpha of 0 already reaches it.
    for (int j = 0; j < height && !hit; ++j)
        for (int i = 0; i < width && !hit; ++i)
            hit = alphaAt(*sourceA, ax + i, ay + j) >= tolerance && alphaAt(*sourceB, bx + i, by + j) >= tolerance;
    // Only the canvases belong to the pool. Without rotation the sources are the sprites' own
    // framePixels and must not be put there.
    if (rotation) {
        VxBitmapDataPool::put(sourceA);
        VxBitmapDataPool::put(sourceB);
    }
    return hit;
}

bool VxCollision::pixelPerfectPointCheck(int pointX, int pointY, const std::shared_ptr<VxSprite>& target,
                                         int tolerance) {
    if (!target) return false;
    const double left = std::floor(target->x), top = std::floor(target->y);
    const double width = toInt32(target->get_width()), height = toInt32(target->get_height());
    // A point on the right or bottom edge gets through here; if its column or row lies past the
    // bitmap, alphaAt answers 0.
    if (pointX < left || pointX > left + width || pointY < top || pointY > top + height) return false;
    if (VxG::renderTile) target->drawFrame();
    if (!target->framePixels) return false;
    // The frame pixels already carry the sprite's alpha (its colour transform truncates
    // alpha x sprite alpha), so it is not applied a second time.
    int alpha =
        alphaAt(*target->framePixels, toInt32(std::floor(pointX - target->x)), toInt32(std::floor(pointY - target->y)));
    return alpha >= tolerance;
}

std::shared_ptr<VxTypedGroup<VxTileblock>> VxCollision::createCameraWall(const std::shared_ptr<VxCamera>& camera,
                                                                         bool placeOutside, int thickness,
                                                                         bool adjustWorldBounds) {
    auto group = std::make_shared<VxTypedGroup<VxTileblock>>();
    // Without a camera the caller still gets a group, an empty one.
    if (!camera) return group;
    const double cx = camera->x, cy = camera->y;
    const int w = camera->width, h = camera->height, t = thickness;
    auto wall = [&](double x, double y, int width, int height) {
        group->add(VxSprite::create<VxTileblock>(toInt32(std::floor(x)), toInt32(std::floor(y)), width, height));
    };
    if (placeOutside) {
        wall(cx - t, cy + t, t, h - 2 * t);
        wall(cx + w, cy + t, t, h - 2 * t);
        wall(cx - t, cy - t, w + 2 * t, t);
        wall(cx - t, cy + h, w + 2 * t, t);
        // The bounds grow by the thickness on each side so that they contain the walls: a 320 wide
        // view with walls of 10 gives 340, starting at cx - 10.
        if (adjustWorldBounds && VxG::worldBounds) VxG::worldBounds->set(cx - t, cy - t, w + 2 * t, h + 2 * t);
    } else {
        // The side walls leave out the strips taken by the top and bottom ones: with h = 100 and t
        // = 10 they run from cy + 10 to cy + 90.
        wall(cx, cy + t, t, h - 2 * t);
        wall(cx + w - t, cy + t, t, h - 2 * t);
        wall(cx, cy, w, t);
        wall(cx, cy + h - t, w, t);
        if (adjustWorldBounds && VxG::worldBounds) VxG::worldBounds->set(cx, cy, w, h);
    }
    return group;
}

}  // namespace vx
