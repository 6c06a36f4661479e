/*
 * Lays a grid of animated tiles over the region and plays them as one effect. The constructor
 * gives the tiles start delays that grow along the direction, start and setStatus pass the status
 * to the whole grid, and update watches the tiles until the sweep has ended. The finish then goes
 * through the base class's timer.
 */
#include "engine/addons/TransitionTiles.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/IntMath.h"

namespace vx {
namespace {

// Whole tiles needed to cover `length` with tiles of `size` (both positive).
int32_t tileCount(double length, int32_t size) {
    // Written as a negation so that NaN gives 0 as well.
    if (!(length > 0)) return 0;
    // A partly covered tile counts as whole: 650 / 32 is about 20.3 and gives 21.
    return std::max(platform::toInt32(std::ceil(length / size)), 0);
}

}  // namespace

TransitionTiles::TransitionTiles(TransitionData::Ptr data) : TransitionEffect(std::move(data)) {
    // The defaults are stored in the record itself, so other holders of it see them too.
    if (!_data->tileData) {
        auto defaults = std::make_shared<TransitionTileData>();
        defaults->width = 32;
        defaults->height = 32;
        _data->tileData = defaults;
    }
    _grpSprites = VxSprite::create<VxTypedSpriteGroup<VxTransitionSprite>>(0, 0);
    buildGrid();
    add(_grpSprites);
}

void TransitionTiles::buildGrid() {
    const TransitionTileData& tile = *_data->tileData;
    const VxRect& region = *_data->region;
    const int32_t tileWidth = tile.width.value_or(32), tileHeight = tile.height.value_or(32);
    if (tileWidth <= 0 || tileHeight <= 0) return;
    const int32_t widthInTiles = tileCount(region.width, tileWidth);
    const int32_t heightInTiles = tileCount(region.height, tileHeight);
    if (widthInTiles == 0 || heightInTiles == 0) return;

    // The longer side sets the pace. A 640 x 480 region with 32-pixel tiles and a duration of 1
    // has 20 columns, so 0.05 s per tile; with direction (1, 0) the last column starts after 19 *
    // 0.05 = 0.95 s.
    const double delayPerTile = _data->duration / std::max(widthInTiles, heightInTiles);
    const double xDelay = std::abs(_data->direction->x()) * delayPerTile;
    const double yDelay = std::abs(_data->direction->y()) * delayPerTile;
    int32_t xStep = tileWidth, yStep = tileHeight;
    int32_t xStart = platform::toInt32(region.x), yStart = platform::toInt32(region.y);
    // A negative direction lays the tiles from the far edge backwards, so the smallest delay is
    // there. For a width of 640 the first column is at 640 - 32 = 608 and the twentieth at 0.
    if (_data->direction->x() < 0) {
        xStep = -xStep;
        xStart += platform::toInt32(region.width + xStep);
    }
    if (_data->direction->y() < 0) {
        yStep = -yStep;
        yStart += platform::toInt32(region.height + yStep);
    }

    double y = yStart;
    for (int32_t row = 0; row < heightInTiles; ++row) {
        double x = xStart, delay = row * yDelay;
        for (int32_t column = 0; column < widthInTiles; ++column) {
            auto sprite = VxSprite::create<VxTransitionSprite>(x, y, delay, tile.asset, tileWidth, tileHeight,
                                                               tile.frameRate.value_or(40));
            if (!sprite->hasSteps()) {  // every tile has the same image: none would animate
                sprite->destroy();
                return;
            }
            sprite->set_color(_data->color);
            sprite->scrollFactor->set(0, 0);
            _grpSprites->add(sprite);
            x += xStep;
            delay += xDelay;
        }
        y += yStep;
    }
}

void TransitionTiles::start(int32_t status) {
    TransitionEffect::start(status);
    if (_grpSprites) _grpSprites->forEach([status](const std::shared_ptr<VxTransitionSprite>& t) { t->start(status); });
}

void TransitionTiles::setStatus(int32_t status) {
    if (_grpSprites)
        _grpSprites->forEach([status](const std::shared_ptr<VxTransitionSprite>& t) { t->setStatus(status); });
}

void TransitionTiles::update(double elapsed) {
    TransitionEffect::update(elapsed);
    if (!_started || !_grpSprites) return;
    auto members = _grpSprites->get_members();
    // One tile that is neither idle nor at the end status keeps the sweep going. An empty grid
    // passes at once, so the effect still finishes.
    if (members)
        for (const auto& tile : *members)
            if (tile && tile->status != TransitionStatus::NONE && tile->status != _endStatus) return;
    // Cleared first, so one start leads to one finish however many updates follow.
    _started = false;
    delayThenFinish();
}

void TransitionTiles::destroy() {
    TransitionEffect::destroy();
    _grpSprites = nullptr;
}

}  // namespace vx
