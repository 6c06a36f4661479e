/*
 * Turns lists of animations into named bitmaps, one per frame, on a canvas size shared by the
 * whole list. drawFrames scans the offsets to size that canvas, then lets the painter draw through
 * a Pen already moved to the anchor and tinted for the step. markFlashFrames draws nothing but
 * rebuilds the same names and tints, so it needs the same list that was drawn.
 */
#include "tools/assetgen/art/Sheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

#include "tools/assetgen/common/Pack.h"
#include "tools/assetgen/common/SparrowAtlas.h"

namespace assetgen::art {

std::string frameName(const std::string& prefix, int index) {
    // Drops one trailing zero, because the shared naming adds the digits itself: "BF NOTE UP0" and
    // "BF NOTE UP" give the same names.
    if (!prefix.empty() && prefix.back() == '0')
        return SparrowAtlas::frameName(prefix.substr(0, prefix.size() - 1), index);
    return SparrowAtlas::frameName(prefix, index);
}

Frames drawFrames(const FrameBox& box, const std::vector<AnimSpec>& anims, const Painter& paint) {
    const double unit = box.pixel ? 6 : 1;  // offsets are screen pixels; pixel sheets are enlarged 6 times
    double minX = 0, maxX = 0, minY = 0, maxY = 0;
    for (const auto& a : anims) {
        minX = std::min(minX, a.ox / unit);
        maxX = std::max(maxX, a.ox / unit);
        minY = std::min(minY, a.oy / unit);
        maxY = std::max(maxY, a.oy / unit);
    }
    const int width = int(std::ceil(box.reach * 2 + maxX - minX + box.roomRight));
    const int height = int(std::ceil(box.top + box.below + maxY - minY));
    Frames out;
    for (const auto& a : anims) {
        // The smallest offset lands on the reach itself. With reach 200 and ox of -10 and 30 the
        // width is 440, and the anchors are 200 and 240, or 240 and 200 when mirrored.
        const double ax = std::round(box.reach + (box.mirrored ? maxX - a.ox / unit : a.ox / unit - minX));
        const double ay = std::round(box.top + a.oy / unit - minY);
        for (int i = 0; i < a.frames; ++i) {
            const Step step{a.move, a.dir, i, a.frames};
            platform::Matrix place;
            place.translate(ax, ay);
            Bitmap image;
            if (box.pixel) {
                image = pixelArt(width, height, [&](Pen& pen) { paint(pen, step); }, tintFor(step), place);
            } else {
                image = blank(width, height);
                Pen pen(*image, place, tintFor(step));
                paint(pen, step);
            }
            out.emplace_back(frameName(a.prefix, i), std::move(image));
        }
    }
    return out;
}

void markFlashFrames(Pack& pack, const std::vector<AnimSpec>& anims) {
    for (const auto& a : anims)
        for (int i = 0; i < a.frames; ++i) {
            // The Step must match the one drawFrames builds, or the marks drift from the pictures.
            const auto t = tintFor(Step{a.move, a.dir, i, a.frames});
            if (t.redOffset > 0 || t.greenOffset > 0 || t.blueOffset > 0) pack.markFlash(frameName(a.prefix, i));
        }
}

Frames sequence(const std::string& prefix, int count, const std::function<Bitmap(int)>& paint) {
    Frames out;
    for (int i = 0; i < count; ++i) out.emplace_back(frameName(prefix, i), paint(i));
    return out;
}

}  // namespace assetgen::art
