/*
 * Changes sprites in place: fades, flicker, screen limits, layout and alpha masks. Fades run over
 * time through a number tween that sets the alpha through alphaTween, and flicker calls are passed
 * on to VxFlicker once the object is known to exist. Wrapping, bounding and spacing take effect at
 * once through the position setters. Both mask functions build a new bitmap in maskedCopy and hand
 * it to the output sprite, leaving the source bitmap as it was.
 */
#include <algorithm>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/effects/VxFlicker.h"
#include "engine/spriteutil/VxSpriteUtil.h"
#include "engine/sprite/VxSprite.h"
#include "engine/tween/NumTween.h"
#include "engine/tween/VxTween.h"
#include "platform/bitmap/BitmapData.h"

namespace vx {

namespace {

VxSpriteUtil::SpritePtr fadeTo(const VxSpriteUtil::SpritePtr& sprite, double to, double duration,
                               VxSpriteUtil::Callback onComplete) {
    // Callers must have ruled out a null sprite, since its alpha is read below as the starting
    // value. The callback is wrapped only when present, because calling an empty std::function
    // throws.
    TweenOptions options;
    if (onComplete) options.onComplete = [onComplete](VxTween&) { onComplete(); };
    // The tween holds the sprite weakly, so a running fade does not keep it alive, and steps after
    // its destruction do nothing.
    std::weak_ptr<VxSprite> weak = sprite;
    VxTween::num(sprite->alpha, to, duration, options, [weak](double value) {
        if (auto s = weak.lock()) VxSpriteUtil::alphaTween(*s, value);
    });
    return sprite;
}

// A copy of `pixels` taking the mask's alpha over (0, 0, width, height).
std::shared_ptr<platform::BitmapData> maskedCopy(const platform::BitmapData& pixels, const platform::BitmapData& mask,
                                                 double width, double height) {
    // Working on a clone lets the output be the source sprite itself. Pixels outside the given
    // rectangle keep their own alpha.
    auto copy = pixels.clone();
    copy->copyChannel(mask, platform::Rectangle{0, 0, width, height}, platform::Point{0, 0},
                      platform::BitmapDataChannel::ALPHA, platform::BitmapDataChannel::ALPHA);
    return copy;
}

}  // namespace

VxSpriteUtil::SpritePtr VxSpriteUtil::fadeIn(const SpritePtr& sprite, double duration, std::optional<bool> resetAlpha,
                                             Callback onComplete) {
    if (!sprite) return sprite;
    // The reset must precede fadeTo, which reads the current alpha as its start. Without it, a
    // sprite at 0.4 goes from 0.4 to 1 over the full duration.
    if (resetAlpha.value_or(false)) sprite->set_alpha(0);
    return fadeTo(sprite, 1, duration, std::move(onComplete));
}

VxSpriteUtil::SpritePtr VxSpriteUtil::fadeOut(const SpritePtr& sprite, double duration, Callback onComplete) {
    if (!sprite) return sprite;
    return fadeTo(sprite, 0, duration, std::move(onComplete));
}

void VxSpriteUtil::alphaTween(VxSprite& sprite, double value) {
    sprite.set_alpha(value);
}

std::shared_ptr<VxFlicker> VxSpriteUtil::flicker(const std::shared_ptr<VxObject>& object, double duration,
                                                 double interval, bool endVisibility, bool forceRestart,
                                                 std::function<void(VxFlicker&)> completionCallback,
                                                 std::function<void(VxFlicker&)> progressCallback) {
    if (!object) return nullptr;
    return VxFlicker::flicker(object, duration, interval, endVisibility, forceRestart, std::move(completionCallback),
                              std::move(progressCallback));
}

bool VxSpriteUtil::isFlickering(const std::shared_ptr<VxObject>& object) {
    return object && VxFlicker::isFlickering(object);
}

std::shared_ptr<VxObject> VxSpriteUtil::stopFlickering(const std::shared_ptr<VxObject>& object) {
    if (object) VxFlicker::stopFlickering(object);
    return object;
}

VxSpriteUtil::SpritePtr VxSpriteUtil::screenWrap(const SpritePtr& sprite, bool left, bool right, bool top,
                                                 bool bottom) {
    if (!sprite) return sprite;
    // The left wrap fires once half the frame is past the edge: a 32 pixel frame wraps at x -16 or
    // less. The else stops a sprite just moved to VxG::width from also meeting the right-hand test
    // in this call.
    if (left && sprite->x + sprite->frameWidth * 0.5 <= 0)
        sprite->set_x(VxG::width);
    else if (right && sprite->x >= VxG::width)
        sprite->set_x(0);
    if (top && sprite->y + sprite->frameHeight * 0.5 <= 0)
        sprite->set_y(VxG::height);
    else if (bottom && sprite->y >= VxG::height)
        sprite->set_y(0);
    return sprite;
}

VxSpriteUtil::SpritePtr VxSpriteUtil::bound(const SpritePtr& sprite, double minX, double maxX, double minY,
                                            double maxY) {
    if (!sprite) return sprite;
    if (maxX <= 0) maxX = VxG::width;
    if (maxY <= 0) maxY = VxG::height;
    // The limits apply to the sprite's far edge, so its size comes off the maximum: limit 320 with
    // a 20 pixel frame allows x up to 300.
    maxX -= sprite->frameWidth;
    maxY -= sprite->frameHeight;
    // The upper limit is applied last and wins when the range is smaller than the sprite: 0 to 20
    // with a 50 pixel frame gives x -30.
    auto clampAxis = [](double position, double lo, double hi) {
        double lower = lo > position ? lo : position;
        return lower > hi ? hi : lower;
    };
    sprite->set_x(clampAxis(sprite->x, minX, maxX));
    sprite->set_y(clampAxis(sprite->y, minY, maxY));
    return sprite;
}

void VxSpriteUtil::space(const std::vector<std::shared_ptr<VxObject>>& objects, double startX, double startY,
                         std::optional<double> horizontalSpacing, std::optional<double> verticalSpacing,
                         bool spaceFromBounds, std::function<void(VxObject&, double, double)> placeObject) {
    // Null entries are dropped first, so they leave no gap in the layout.
    std::vector<VxObject*> present;
    for (const auto& o : objects)
        if (o) present.push_back(o.get());
    if (present.empty()) return;
    auto place = [&](VxObject& object, double x, double y) {
        if (placeObject) {
            placeObject(object, x, y);
        } else {
            object.set_x(x);
            object.set_y(y);
        }
    };
    VxObject& first = *present.front();
    double runX = horizontalSpacing ? startX : first.x;
    double runY = verticalSpacing ? startY : first.y;
    // The previous size stays 0 unless spacing runs from the far edge, which lets one formula
    // serve both modes. From x 10 with spacing 5 and widths 20 and 30, three objects land at 10,
    // 35 and 70 with spaceFromBounds, and at 10, 15 and 20 without.
    double prevWidth = horizontalSpacing && spaceFromBounds ? first.get_width() : 0;
    double prevHeight = verticalSpacing && spaceFromBounds ? first.get_height() : 0;
    place(first, runX, runY);
    for (size_t i = 1; i < present.size(); ++i) {
        VxObject& object = *present[i];
        double x = object.x, y = object.y;
        // The running position advances from the computed value, not from where placeObject
        // actually put the previous object.
        if (horizontalSpacing) x = runX = runX + prevWidth + *horizontalSpacing;
        if (verticalSpacing) y = runY = runY + prevHeight + *verticalSpacing;
        place(object, x, y);
        // Sizes are read after placing, so a placeObject that resizes its object affects where the
        // next one goes.
        if (spaceFromBounds) {
            prevWidth = object.get_width();
            prevHeight = object.get_height();
        }
    }
}

VxSpriteUtil::SpritePtr VxSpriteUtil::alphaMask(const SpritePtr& output, const VxGraphicSource& source,
                                                const VxGraphicSource& mask) {
    auto sourceBitmap = VxAssets::resolveBitmapData(source);
    auto maskBitmap = VxAssets::resolveBitmapData(mask);
    // Unlike alphaMaskVxSprite, which returns the output when it skips, this returns null, so
    // callers must check before chaining.
    if (!output || !sourceBitmap || !maskBitmap) return nullptr;
    output->set_pixels(maskedCopy(*sourceBitmap, *maskBitmap, sourceBitmap->width(), sourceBitmap->height()));
    return output;
}

VxSpriteUtil::SpritePtr VxSpriteUtil::alphaMaskVxSprite(const SpritePtr& sprite, const SpritePtr& mask,
                                                        const SpritePtr& output) {
    if (!sprite || !mask || !output) {
        trace("VxSpriteUtil.alphaMaskVxSprite: missing sprite, skipped");
        return output;
    }
    // The frame is drawn before the bitmap is fetched, so the mask is applied to what that call
    // leaves in the sprite's pixels.
    sprite->drawFrame();
    auto pixels = sprite->get_pixels();
    auto maskPixels = mask->get_pixels();
    if (!pixels || !maskPixels) {
        trace("VxSpriteUtil.alphaMaskVxSprite: a sprite has no bitmap, skipped");
        return output;
    }
    output->set_pixels(maskedCopy(*pixels, *maskPixels, sprite->get_width(), sprite->get_height()));
    return output;
}

}  // namespace vx
