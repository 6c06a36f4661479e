/*
 * Builds the covering sprite once, in the constructor, and moves it with one tween per start. The
 * record's direction decides both the sprite's shape and the fields the tween changes, so
 * makeSprite and setTweenValues must split the cases alike. A sweep runs from start through the
 * tween to finishTween, which hands over to the base class's timer and from there to the finish
 * callback.
 */
#include "engine/addons/TransitionFade.h"

#include <algorithm>
#include <cmath>

#include "engine/addons/TransitionGraphics.h"
#include "engine/core/VxG.h"
#include "engine/spriteutil/VxGradient.h"
#include "engine/tween/VarTween.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {
namespace {

// Bands get pixels of their own: under a plain size-and-colour key a later solid graphic
// of that size would be handed the band's gradient.
const std::string kBandKey = "TransitionFade.band";

}  // namespace

// The record must not be null and must still have its direction and region, as both are read here.
TransitionFade::TransitionFade(TransitionData::Ptr data) : TransitionEffect(std::move(data)) {
    back = makeSprite(_data->direction->x(), _data->direction->y(), *_data->region);
    back->scrollFactor->set(0, 0);
    add(back);
}

// The offsets count by sign and by being zero or not; their size has no effect. The soft edge lies
// on the side the sprite is heading for when it covers.
std::shared_ptr<VxSprite> TransitionFade::makeSprite(double offsetX, double offsetY, const VxRect& region) {
    auto sprite = VxSprite::create(region.x, region.y);
    const int w = platform::toInt32(region.width);
    const int h = platform::toInt32(region.height);
    const uint32_t color = _data->color;
    const bool horizontal = std::abs(offsetX) > 0;
    const bool vertical = std::abs(offsetY) > 0;
    if (!horizontal && !vertical) {
        // Without a direction the sprite is a plain sheet, and the tween changes its alpha.
        sprite->makeGraphic(w, h, color);
    } else if (!horizontal) {
        // A column twice the region's height: solid half, gradient half at the far end. The
        // doubled height is rounded once, so the gradient reaches the column's last row.
        const int total = platform::toInt32(region.height * 2);
        const int y0 = offsetY > 0 ? h : 0;
        sprite->makeGraphic(1, total, color, true, kBandKey);
        if (auto pixels = sprite->get_pixels()) {
            // The gradient fills what the solid part leaves. With a region height of 100.5 and a
            // downward direction, h is 100 and total 201, so the gradient is 101 rows long and
            // starts at row 100.
            const int length = offsetY > 0 ? total - h : h;
            auto strip = VxGradient::createGradientBitmapData(1, std::max(length, 0), {color, 0}, 1, offsetY > 0 ? 90 : 270);
            pixels->copyPixels(*strip, strip->rect(), {0, double(y0)});
        }
        // The colour varies along y alone, so one pixel of width is enough and the scale stretches
        // it over the region.
        sprite->scale->set(region.width, 1.0);
        sprite->updateHitbox();
    } else if (!vertical) {
        // The same band turned on its side: for a region 640 wide it is 1280 long, with the
        // gradient in columns 640 to 1279 when heading right and 0 to 639 when heading left.
        const int total = platform::toInt32(region.width * 2);
        const int x0 = offsetX > 0 ? w : 0;
        sprite->makeGraphic(total, 1, color, true, kBandKey);
        if (auto pixels = sprite->get_pixels()) {
            const int length = offsetX > 0 ? total - w : w;
            auto strip = VxGradient::createGradientBitmapData(std::max(length, 0), 1, {color, 0}, 1, offsetX > 0 ? 0 : 180);
            pixels->copyPixels(*strip, strip->rect(), {double(x0), 0});
        }
        sprite->scale->set(1.0, region.height);
        sprite->updateHitbox();
    } else {
        // The image is solid toward the top-left, which suits a move down and to the right; the
        // flips mirror it for the other diagonals.
        sprite->loadGraphic(getGradient());
        sprite->set_flipX(offsetX < 0);
        sprite->set_flipY(offsetY < 0);
    }
    return sprite;
}

std::shared_ptr<platform::BitmapData> TransitionFade::getGradient() const {
    const int W = VxG::width, H = VxG::height;
    GraphicDiagonalGradient image;
    auto cover = platform::BitmapData::create(3 * W, 3 * H, true, _data->color);
    // Without a usable image the cover stays solid, which also avoids a division by zero below.
    if (image.width() <= 0 || image.height() <= 0) return cover;
    auto alpha = platform::BitmapData::create(2 * W, 2 * H, true, 0);
    platform::Matrix matrix;
    matrix.scale(double(alpha->width()) / image.width(), double(alpha->height()) / image.height());
    alpha->draw(image, &matrix, nullptr, platform::BlendMode::NORMAL, nullptr, true);
    // The grey image's red channel becomes the cover's alpha, so white stays opaque and black
    // turns clear. For a 640 x 480 game the cover is 1920 x 1440 and the 1280 x 960 mask lies at
    // (640, 480), leaving the top and left thirds solid.
    cover->copyChannel(*alpha, alpha->rect(), {double(W), double(H)}, platform::BitmapDataChannel::RED,
                       platform::BitmapDataChannel::ALPHA);
    return cover;
}

void TransitionFade::setTweenValues(int32_t status, double dirX, double dirY) {
    const bool covering = status == TransitionStatus::IN;
    const bool horizontal = std::abs(dirX) > 0, vertical = std::abs(dirY) > 0;
    // start and end along one axis: from off-screen before the region to in place, or
    // from the far side of the screen to a share of the sprite's size before it.
    auto axis = [covering](double dir, double size, double screen, double share, double& from, double& to) {
        if (dir > 0) {
            from = covering ? -size : 0;
            to = covering ? 0 : -size;
        } else {
            // The share is the soft part that must pass beyond the screen's edge. A band 1280 wide
            // on a 640 screen covers from x = 640 to -640, where its solid half fills the screen;
            // a diagonal cover 1920 wide stops at -1280.
            from = covering ? screen : -size * share;
            to = covering ? -size * share : screen;
        }
    };
    if (!horizontal && !vertical) {
        tweenStr = "alpha";
        tweenValStart = covering ? 0 : 1;
        tweenValEnd = covering ? 1 : 0;
    } else if (!vertical) {
        tweenStr = "x";
        axis(dirX, back->get_width(), VxG::width, 0.5, tweenValStart, tweenValEnd);
    } else if (!horizontal) {
        tweenStr = "y";
        axis(dirY, back->get_height(), VxG::height, 0.5, tweenValStart, tweenValEnd);
    } else {
        tweenStr = "x";
        tweenStr2 = "y";
        axis(dirX, back->get_width(), VxG::width, 2.0 / 3.0, tweenValStart, tweenValEnd);
        axis(dirY, back->get_height(), VxG::height, 2.0 / 3.0, tweenValStart2, tweenValEnd2);
    }
}

void TransitionFade::applyValue(const std::string& field, double value) {
    if (field == "alpha")
        back->set_alpha(value);
    else if (field == "x")
        back->set_x(value);
    else if (field == "y")
        back->set_y(value);
}

void TransitionFade::start(int32_t status) {
    TransitionEffect::start(status);
    // After destroy there is no sprite, so no tween starts.
    if (!back) return;
    setTweenValues(status, _data->direction->x(), _data->direction->y());
    // The tween is given the end values alone, so the sprite has to stand at its start values
    // first. With one field in use tweenStr2 is empty, and applyValue ignores it.
    applyValue(tweenStr, tweenValStart);
    applyValue(tweenStr2, tweenValStart2);
    auto values = platform::Dynamic::record();
    values.set(tweenStr, tweenValEnd);
    if (!tweenStr2.empty()) values.set(tweenStr2, tweenValEnd2);
    // The shared record carries this sweep's completion; a destroyed record gets a new one.
    if (!_data->tweenOptions) _data->tweenOptions = std::make_shared<TweenOptions>();
    // A strong pointer would close a cycle, since the effect holds the record, the record its
    // options and the options this callback.
    std::weak_ptr<TransitionFade> self = std::static_pointer_cast<TransitionFade>(shared_from_this());
    _data->tweenOptions->onComplete = [self](VxTween& tween) {
        if (auto fade = self.lock()) fade->finishTween(tween);
    };
    VxTween::tween(back, values, _data->duration, *_data->tweenOptions);
}

void TransitionFade::finishTween(VxTween&) { delayThenFinish(); }

void TransitionFade::destroy() {
    TransitionEffect::destroy();
    back = nullptr;
}

}  // namespace vx
