/*
 * Maps a rectangle of a graphic to the upright, untrimmed image it stands for, and paints, cuts,
 * copies and sorts such frames. Setting the rectangle computes the texture coordinates, and
 * cacheFrameMatrix then stores the placement matrices that drawing starts from. A change of
 * rectangle, offset or angle needs that caching step again. Painting and cutting share scratch
 * members such as matrix, rect and the points, so a result left in them lasts only until the next
 * call.
 */
#include "engine/graphics/frames/VxFrame.h"

#include <algorithm>
#include <bit>

#include "engine/core/VxG.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/util/LabelValuePair.h"
#include "engine/util/VxDestroyUtil.h"
#include "engine/util/VxStringUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberParse.h"

namespace vx {

using platform::toInt32;

VxFrame::VxFrame(const std::shared_ptr<VxGraphic>& parent, int angle, bool flipX, bool flipY)
    : angle(angle),
      flipX(flipX),
      flipY(flipY),
      sourceSize(VxPoint::get(0, 0)),
      offset(VxPoint::get(0, 0)),
      parent_(parent) {}

// The uv rectangle holds left, top, right and bottom in its four fields, not a width and height. A
// frame at (32, 0) sized 32 by 64 on a 128 by 128 graphic gives 0.25, 0, 0.5, 0.5. The frame keeps
// the passed rectangle itself, so the caller must not put it back in the pool.
const VxRect::Ptr& VxFrame::set_frame(const VxRect::Ptr& value) {
    if (value) {
        if (!uv) uv = VxRect::get(0, 0, 0, 0);
        auto graphic = parent();
        double w = graphic ? graphic->width : 0, h = graphic ? graphic->height : 0;
        if (w > 0 && h > 0)
            uv->set(value->x / w, value->y / h, value->right() / w, value->bottom() / h);
        else
            uv->set(0, 0, 0, 0);
    }
    frame = value;
    return frame;
}

static void store(const VxMatrix& m, std::array<double, 6>& out) { out = {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

// One block copy: its wide stores hand their values straight to the wide reads of the
// matrix that drawing does next (six narrow stores would make those reads wait).
static void load(VxMatrix& m, const std::array<double, 6>& in) {
    // The cast relies on platform::Matrix being exactly six doubles in the order that store
    // writes: a, b, c, d, tx, ty.
    static_cast<platform::Matrix&>(m) = std::bit_cast<platform::Matrix>(in);
}

// Needs the final angle, offset and rectangle, so call it after they are set. The tile matrix is
// refreshed only in tile rendering.
void VxFrame::cacheFrameMatrix() {
    if (!frame || !offset) return;
    store(prepareBlitMatrix(matrix, true), blitMatrix);
    if (VxG::renderTile) store(prepareBlitMatrix(matrix, false), tileMatrix);
}

// The blit form starts from atlas coordinates and first moves the frame's corner to the origin;
// the tile form starts from a quad already there. A quarter turn swings the image to the negative
// side of one axis, and the following translate brings it back: a 20 by 50 region at -90 becomes
// 50 by 20 after a shift of 20 down. The offset comes last because it is measured in the upright
// image.
VxMatrix& VxFrame::prepareBlitMatrix(VxMatrix& m, bool blit) const {
    m.identity();
    if (destroyed() || !frame) return m;
    if (blit) m.translate(-frame->x, -frame->y);
    if (angle == 90) {
        m.rotateByPositive90();
        m.translate(frame->height, 0);
    } else if (angle == -90) {
        m.rotateByNegative90();
        m.translate(0, frame->width);
    }
    m.translate(offset->x(), offset->y());
    return m;
}

VxMatrix& VxFrame::rotateAndFlip(VxMatrix& m, int rotation, bool flipX, bool flipY) const {
    if (destroyed()) return m;
    int w = toInt32(sourceSize->x()), h = toInt32(sourceSize->y());
    if (rotation != 0) {
        // Flips happen after the turn, so they need the turned box: a 30 by 10 source rotated by
        // 90 is 10 wide, and flipX shifts by 10.
        std::swap(w, h);
        if (rotation == 90) {
            m.rotateByPositive90();
            m.translate(sourceSize->y(), 0);
        } else if (rotation == -90) {
            m.rotateByNegative90();
            m.translate(0, sourceSize->x());
        }
    }
    if (flipX) {
        // Mirroring about the origin moves the image to negative x, and the shift by the width
        // brings it back into the box.
        m.scale(-1, 1);
        m.translate(w, 0);
    }
    if (flipY) {
        m.scale(1, -1);
        m.translate(0, h);
    }
    return m;
}

VxMatrix& VxFrame::prepareMatrix(VxMatrix& m, int rotation, bool flipX, bool flipY) const {
    if (VxG::renderBlit) {
        m.identity();
        return m;
    }
    load(m, tileMatrix);
    // The frame's own flip and the requested one cancel out when both are set.
    bool fx = flipX != this->flipX, fy = flipY != this->flipY;
    if (rotation == 0 && !fx && !fy) return m;
    return rotateAndFlip(m, rotation, fx, fy);
}

// Applies the flips as passed; unlike in prepareMatrix, the caller must combine them with the
// frame's own flips first.
VxMatrix& VxFrame::prepareTransformedBlitMatrix(VxMatrix& m, int rotation, bool flipX, bool flipY) const {
    load(m, blitMatrix);
    return rotateAndFlip(m, rotation, flipX, flipY);
}

VxMatrix& VxFrame::fillBlitMatrix(VxMatrix& m) const {
    load(m, blitMatrix);
    return m;
}

// Two opposite corners are enough because the matrices used here turn by quarter turns, flip and
// shift. The result lives in the shared rect, so callers copy it before going on.
const platform::Rectangle& VxFrame::getDrawFrameRect(const platform::Matrix& m) {
    if (!frame) return rect = {};
    auto p1 = VxPoint::weak(frame->x, frame->y);
    auto p2 = VxPoint::weak(frame->right(), frame->bottom());
    p1->transform(m);
    p2->transform(m);
    auto box = VxRect::get();
    box->fromTwoPoints(*p1, *p2);
    box->copyToFlash(rect);
    box->put();
    return rect;
}

// Without a bitmap, a transparent one of the source size is made, with the sides swapped for a
// rotated request. A bitmap that is kept has the target area cleared unless mergeAlpha is set, so
// old pixels do not show through.
VxFrame::BitmapPtr VxFrame::checkInputBitmap(BitmapPtr bitmap, const platform::Point& point, int rotation,
                                             bool mergeAlpha, bool disposeIfBigger) {
    int w = sourceSize ? toInt32(sourceSize->x()) : 0, h = sourceSize ? toInt32(sourceSize->y()) : 0;
    if (rotation != 0) std::swap(w, h);
    if (bitmap && disposeIfBigger) bitmap = VxDestroyUtil::disposeIfNotEqual(bitmap, w, h);
    if (!bitmap) return platform::BitmapData::create(w, h, true, 0);
    if (!mergeAlpha) bitmap->fillRect({point.x, point.y, double(w), double(h)}, 0);
    return bitmap;
}

VxFrame::BitmapPtr VxFrame::paint(BitmapPtr bitmap, const platform::Point* point, bool mergeAlpha,
                                  bool disposeIfBigger) {
    if (!point) {
        point1 = {0, 0};
        point = &point1;
    }
    // Copied by value, because point2 is overwritten below and the pointer might refer to it.
    platform::Point at = *point;
    bitmap = checkInputBitmap(bitmap, at, 0, mergeAlpha, disposeIfBigger);
    auto graphic = parent();
    if (type == EMPTY || !graphic || !graphic->bitmap() || !frame || destroyed()) return bitmap;
    if (angle != 0) {
        fillBlitMatrix(matrix);
        matrix.translate(at.x, at.y);
        // The draw call takes the whole atlas bitmap, so the clip is what keeps neighbouring
        // frames out of the result.
        platform::Rectangle clip = getDrawFrameRect(matrix);
        bitmap->draw(*graphic->bitmap(), &matrix, nullptr, platform::BlendMode::NORMAL, &clip, false);
    } else {
        frame->copyToFlash(rect);
        // An unrotated frame needs no matrix: its pixels are copied straight to the trim offset
        // plus the target point.
        point2 = {offset->x() + at.x, offset->y() + at.y};
        bitmap->copyPixels(*graphic->bitmap(), rect, point2, nullptr, nullptr, mergeAlpha);
    }
    return bitmap;
}

VxFrame::BitmapPtr VxFrame::paintRotatedAndFlipped(BitmapPtr bitmap, const platform::Point* point, int rotation,
                                                   bool flipX, bool flipY, bool mergeAlpha, bool disposeIfBigger) {
    // An empty frame with a rotation does not take this shortcut, since its bitmap still needs the
    // swapped sides.
    if (type == EMPTY && rotation == 0) return paint(bitmap, point, mergeAlpha, disposeIfBigger);
    if (!point) {
        point2 = {0, 0};
        point = &point2;
    }
    platform::Point at = *point;
    bitmap = checkInputBitmap(bitmap, at, rotation, mergeAlpha, disposeIfBigger);
    auto graphic = parent();
    if (type == EMPTY || !graphic || !graphic->bitmap() || !frame || destroyed()) return bitmap;
    prepareTransformedBlitMatrix(matrix, rotation, flipX != this->flipX, flipY != this->flipY);
    matrix.translate(at.x, at.y);
    platform::Rectangle clip = getDrawFrameRect(matrix);
    bitmap->draw(*graphic->bitmap(), &matrix, nullptr, platform::BlendMode::NORMAL, &clip, false);
    return bitmap;
}

// Prepares the result of the cutting and copying methods: a new frame, or the given one with its
// old rectangle returned to the pool and missing points replaced. The target must not be the
// source frame, whose rectangle would be gone before it is read.
VxFrame::Ptr VxFrame::reuseTarget(Ptr target) {
    if (!target) return std::make_shared<VxFrame>(parent(), angle);
    target->set_parent(parent());
    target->angle = angle;
    VxDestroyUtil::put(target->frame);
    target->frame = nullptr;
    if (!target->sourceSize) target->sourceSize = VxPoint::get();
    if (!target->offset) target->offset = VxPoint::get();
    return target;
}

// Expects an area relative to the upright trimmed image and undoes the frame's rotation to find it
// on the sheet. For a 20 by 50 region at (100, 0) with angle -90, the area (0, 0, 10, 5) becomes
// (15, 0, 5, 10) and then (115, 0, 5, 10). The target takes over the area, and its offset must be
// set beforehand because the matrices are cached at the end.
void VxFrame::placeInBitmap(const VxRect::Ptr& area, VxFrame& target) {
    target.type = REGULAR;
    matrix.identity();
    if (angle == -90) {
        matrix.rotateByPositive90();
        matrix.translate(frame->width, 0);
    } else if (angle == 90) {
        matrix.rotateByNegative90();
        matrix.translate(0, frame->height);
    }
    if (angle != 0) {
        auto p1 = VxPoint::weak(area->x, area->y);
        auto p2 = VxPoint::weak(area->right(), area->bottom());
        p1->transform(matrix);
        p2->transform(matrix);
        area->fromTwoPoints(*p1, *p2);
    }
    area->offset(frame->x, frame->y);
    target.set_frame(area);
    target.cacheFrameMatrix();
}

// The trimmed area of a frame in source orientation, from the pool.
static VxRect::Ptr trimmedArea(const VxFrame& f) {
    return f.angle != 0 ? VxRect::get(0, 0, f.get_frame()->height, f.get_frame()->width)
                        : VxRect::get(0, 0, f.get_frame()->width, f.get_frame()->height);
}

// Takes over the area when there is one; without it the target's rectangle stays null.
static void makeEmpty(VxFrame& target, VxRect::Ptr area) {
    target.type = VxFrame::EMPTY;
    target.offset->set(0, 0);
    if (area) {
        area->set(0, 0, 0, 0);
        target.set_frame(area);
    }
}

// Cuts out r, given in source coordinates, as a new image whose source size is that of r. The
// caller's rectangle is shifted during the clipping and restored before either return.
VxFrame::Ptr VxFrame::subFrameTo(VxRect& r, Ptr target) {
    target = reuseTarget(target);
    target->sourceSize->set(r.width, r.height);
    if (type == EMPTY || !frame || destroyed()) {
        makeEmpty(*target, nullptr);
        return target;
    }
    auto area = trimmedArea(*this);
    double ox = std::max(offset->x(), 0.0), oy = std::max(offset->y(), 0.0);
    r.offset(-ox, -oy);
    auto clipped = r.intersection(*area, VxRect::get());
    area->put();
    r.offset(ox, oy);
    if (clipped->isEmpty()) {
        makeEmpty(*target, clipped);
        return target;
    }
    // With a trim offset of 5 and r starting at 2, clipping starts at 0 and the new offset is 0 -
    // 2 + 5 = 3 empty pixels. With r starting at 8 it is 3 - 8 + 5 = 0.
    target->offset->set(clipped->x - r.x + offset->x(), clipped->y - r.y + offset->y());
    placeInBitmap(clipped, *target);
    return target;
}

// Unlike subFrameTo, this keeps the full source size and the name, so r only hides what lies
// outside it.
VxFrame::Ptr VxFrame::clipTo(VxRect& r, Ptr target) {
    target = reuseTarget(target);
    if (sourceSize) target->sourceSize->set(sourceSize->x(), sourceSize->y());
    target->name = name;
    if (type == EMPTY || !frame || destroyed()) {
        makeEmpty(*target, nullptr);
        return target;
    }
    auto area = trimmedArea(*this);
    double ox = offset->x(), oy = offset->y();
    r.offset(-ox, -oy);
    auto clipped = r.intersection(*area, VxRect::get());
    area->put();
    if (clipped->isEmpty()) {
        makeEmpty(*target, clipped);
    } else {
        // The visible part keeps its place: with an offset of 5 and r starting at 8, clipping
        // starts at 3 and the new offset is 8 again.
        target->offset->set(clipped->x + ox, clipped->y + oy);
        placeInBitmap(clipped, *target);
    }
    r.offset(ox, oy);
    return target;
}

VxFrame::Ptr VxFrame::setBorderTo(const VxPoint& border, Ptr target) {
    if (destroyed()) return reuseTarget(target);
    // The border comes off both sides, so border 1 turns a 32 by 32 source into the area (1, 1,
    // 30, 30).
    auto r = VxRect::get(border.x(), border.y(), sourceSize->x() - 2 * border.x(), sourceSize->y() - 2 * border.y());
    auto result = subFrameTo(*r, target);
    result->name = name;
    r->put();
    return result;
}

VxFrame::Ptr VxFrame::copyTo(Ptr target) {
    target = reuseTarget(target);
    if (!destroyed()) {
        target->offset->set(offset->x(), offset->y());
        target->sourceSize->set(sourceSize->x(), sourceSize->y());
    }
    target->flipX = flipX;
    target->flipY = flipY;
    // The copy gets a rectangle of its own, since each frame returns its rectangle to the pool
    // when destroyed.
    auto r = VxRect::get();
    if (frame) r->copyFrom(*frame);
    target->set_frame(r);
    target->type = type;
    target->name = name;
    target->cacheFrameMatrix();
    return target;
}

// Gives the pooled points and rectangles back and drops the parent link, which is why other
// methods test destroyed() or null before using them.
void VxFrame::destroy() {
    name = std::nullopt;
    parent_.reset();
    sourceSize = VxDestroyUtil::put(sourceSize);
    offset = VxDestroyUtil::put(offset);
    frame = VxDestroyUtil::put(frame);
    uv = VxDestroyUtil::put(uv);
}

std::string VxFrame::toString() const {
    return VxStringUtil::getDebugString({LabelValuePair::weak("name", name ? platform::Dynamic(*name) : nullptr)});
}

std::string VxFrame::frameDebugText() const {
    if (!frame) return "null";
    return VxStringUtil::getDebugString({LabelValuePair::weak("x", frame->x), LabelValuePair::weak("y", frame->y),
                                         LabelValuePair::weak("w", frame->width),
                                         LabelValuePair::weak("h", frame->height)});
}

// Reads the digits between a prefix and a suffix: "walk_0012.png" with lengths 5 and 4 gives 12.
// Lengths beyond the name are clamped and crossed ends are swapped, so the substring stays in
// range. A frame without a name or number counts as 0.
static int numberInName(const VxFrame& f, int prefixLength, int suffixLength) {
    if (!f.name) return 0;
    const std::string& s = *f.name;
    long len = static_cast<long>(s.size());
    long from = std::clamp<long>(prefixLength, 0, len);
    long to = std::clamp<long>(len - suffixLength, 0, len);
    if (from > to) std::swap(from, to);
    return platform::parseInt(std::string_view(s).substr(from, to - from)).value_or(0);
}

int VxFrame::sortByName(const VxFrame& a, const VxFrame& b, int prefixLength, int suffixLength) {
    return platform::wrapSub(numberInName(a, prefixLength, suffixLength), numberInName(b, prefixLength, suffixLength));
}

void VxFrame::sort(std::vector<Ptr>& frames, int prefixLength, int suffixLength) {
    // The stable sort keeps frames with equal numbers in their earlier order. Numbers are compared
    // directly, not through the wrapping difference that sortByName returns.
    std::stable_sort(frames.begin(), frames.end(), [&](const Ptr& a, const Ptr& b) {
        return numberInName(*a, prefixLength, suffixLength) < numberInName(*b, prefixLength, suffixLength);
    });
}

}  // namespace vx
