/*
 * Runs one tile through a delay, a grow or shrink animation and a resting state. start only notes
 * the wanted status; update counts the time and onTime passes the status to setStatus, which plays
 * the matching animation. When that ends, onFinishAnim moves IN on to FULL and OUT on to EMPTY. An
 * image with fewer than three frames plays nothing, so its status stays as it was set.
 */
#include "engine/addons/VxTransitionSprite.h"

#include <algorithm>
#include <vector>

#include "engine/addons/TransitionGraphics.h"
#include "engine/graphics/VxGraphic.h"

namespace vx {

VxTransitionSprite::VxTransitionSprite(double x, double y, double delay, std::optional<VxGraphicAsset> graphic,
                                       int32_t tileWidth, int32_t tileHeight, int32_t frameRate)
    : VxSprite(x, y),
      _graphic(std::move(graphic)),
      _tileWidth(tileWidth),
      _tileHeight(tileHeight),
      _frameRate(frameRate),
      _delay(delay) {}

void VxTransitionSprite::postConstruct() {
    VxSprite::postConstruct();
    if (!_graphic) {
        _graphic = VxGraphicAsset(VxGraphic::fromClass(TransitionTileClasses::diamond()));
        _tileWidth = _tileHeight = 32;
    }
    loadGraphic(*_graphic, true, _tileWidth, _tileHeight);
    _graphic.reset();
    if (graphic) {
        // Keeps the image loaded after this tile is gone, so that other tiles can go on using it.
        graphic->persist = true;
        graphic->set_destroyOnNoUse(false);
    }
    if (hasSteps()) {
        std::vector<int> in;
        // Frame 0 is the empty tile and the last one the full tile; the frames between are the
        // steps. With 5 frames, "in" plays 1, 2, 3 and "out" plays 3, 2, 1.
        for (int i = 1; i <= numFrames - 2; ++i) in.push_back(i);
        std::vector<int> out(in.rbegin(), in.rend());
        animation->add("empty", std::vector<int>{0}, 0, false);
        animation->add("in", in, _frameRate, false);
        animation->add("full", std::vector<int>{numFrames - 1}, 0, false);
        animation->add("out", out, _frameRate, false);
    }
    setStatus(TransitionStatus::FULL);
}

// Clearing `_finished` is what lets the next animation settle; setStatus alone does not clear it.
void VxTransitionSprite::start(int32_t newStatus) {
    _newStatus = newStatus;
    _starting = true;
    _finished = false;
    _count = 0;
}

void VxTransitionSprite::setStatus(int32_t newStatus) {
    const char* name = nullptr;
    switch (newStatus) {
        case TransitionStatus::IN: name = "in"; break;
        case TransitionStatus::OUT: name = "out"; break;
        case TransitionStatus::EMPTY:
        case TransitionStatus::NONE: name = "empty"; break;
        case TransitionStatus::FULL: name = "full"; break;
        default: break;
    }
    // Stored first: a single-frame animation reports its end from inside play.
    status = newStatus;
    if (name && animation && hasSteps()) {
        // The sprite owns its animation controller, so a strong pointer in the callback would keep
        // the tile alive for ever.
        std::weak_ptr<VxTransitionSprite> self = std::static_pointer_cast<VxTransitionSprite>(shared_from_this());
        animation->finishCallback = [self](const VxAnimationController::Name& finished) {
            if (auto tile = self.lock()) tile->onFinishAnim(finished.value_or(""));
        };
        animation->play(name);
    }
}

void VxTransitionSprite::onTime() {
    _starting = false;
    _count = 0;
    setStatus(_newStatus);
    _newStatus = TransitionStatus::NONE;
}

void VxTransitionSprite::onFinishAnim(const std::string&) {
    if (_finished) return;
    // Set before setStatus, because the single-frame resting animation can call back here from
    // inside play.
    _finished = true;
    if (status == TransitionStatus::IN)
        setStatus(TransitionStatus::FULL);
    else if (status == TransitionStatus::OUT)
        setStatus(TransitionStatus::EMPTY);
}

void VxTransitionSprite::update(double elapsed) {
    VxSprite::update(elapsed);
    if (!_starting) return;
    _count += elapsed;
    // With a delay of 0.25 and updates of 0.1 the tile starts on the third update, at 0.3.
    if (_count >= _delay) onTime();
}

}  // namespace vx
