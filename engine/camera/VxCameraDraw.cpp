/*
 * Records a frame's draws for one camera as a list of batched items and replays them onto its
 * canvas. A draw extends the batch on top when the settings match, otherwise it takes a fresh item
 * from VxDrawItemStorage. Items are linked twice: next runs oldest to newest and gives the paint
 * order, while nextTyped runs newest to oldest within one type. clearDrawStack hands the items
 * back, so render has to run before it. Fills and effect overlays skip the list and draw at once.
 */
#include <algorithm>

#include "engine/camera/VxCamera.h"
#include "engine/camera/VxDrawItems.h"
#include "engine/core/VxG.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"

namespace vx {

namespace {

// An absent blend equals only another absent one, so this is stricter than comparing the
// blendToInt values alone.
bool sameBlend(const VxCamera::BlendPtr& a, const VxCamera::BlendPtr& b) { return a == b; }

}  // namespace

void VxCamera::drawPixels(const std::shared_ptr<VxFrame>& frame, const std::shared_ptr<platform::BitmapData>&,
                          const VxMatrix& matrix, const platform::ColorTransform* transform, BlendPtr blend,
                          bool smoothing, const std::shared_ptr<VxGraphicsShader>& shader) {
    if (!frame || !frame->get_frame() || destroyed_) return;
    bool colored = transform && transform->hasRGBMultiplier();
    bool hasOffsets = transform && transform->hasRGBAOffset();
    // Most quads join the batch on top, whose graphic is compared without locking the frame's.
    if (headTilesTake(colored, hasOffsets, blend, smoothing, shader) && frame->isPartOf(_headTiles->graphics))
        _headTiles->addQuad(*frame, matrix, transform);
    else
        startQuadBatch(frame->parent(), colored, hasOffsets, blend, smoothing, shader)
            .addQuad(*frame, matrix, transform);
}

// A new quad item becomes both _currentDrawItem and _headTiles, so when the current item is of
// type TILES, _headTiles is that same item and may be read. If triangles were drawn since, the
// answer is no: joining the older batch would paint the quad beneath them.
bool VxCamera::headTilesTake(bool colored, bool hasColorOffsets, const BlendPtr& blend, bool smoothing,
                             const std::shared_ptr<VxGraphicsShader>& shader) const {
    return _currentDrawItem && _currentDrawItem->type == VxDrawItemType::TILES && _headTiles->colored == colored &&
           _headTiles->hasColorOffsets == hasColorOffsets &&
           _headTiles->blending == VxDrawBaseItem::blendToInt(blend) && sameBlend(_headTiles->blend, blend) &&
           _headTiles->antialiasing == smoothing && _headTiles->shader == shader;
}

void VxCamera::copyPixels(const std::shared_ptr<VxFrame>& frame, const std::shared_ptr<platform::BitmapData>& pixels,
                          const platform::Rectangle&, const platform::Point& destPoint,
                          const platform::ColorTransform* transform, BlendPtr blend, bool smoothing,
                          const std::shared_ptr<VxGraphicsShader>& shader) {
    if (!frame || !frame->offset) return;
    // The helper matrix is shared by all calls, so it is reset first. Destination (100, 50) with
    // frame offset (3, 4) gives a pure translation of (103, 54).
    _helperMatrix.identity();
    _helperMatrix.translate(destPoint.x + frame->offset->x(), destPoint.y + frame->offset->y());
    drawPixels(frame, pixels, _helperMatrix, transform, blend, smoothing, shader);
}

void VxCamera::drawTriangles(const std::shared_ptr<VxGraphic>& graphic, const std::vector<double>& vertices,
                             const std::vector<int>& indices, const std::vector<double>& uvtData,
                             const std::vector<int32_t>* colors, VxPoint* position, BlendPtr blend, bool,
                             bool smoothing) {
    if (destroyed_) return;
    // The culling area starts at 0, 0 rather than at scroll, so vertices plus position must
    // already be in view coordinates.
    _bounds->set(0, 0, width, height);
    bool colored = colors && !colors->empty();
    startTrianglesBatch(graphic, smoothing, colored, blend)
        .addTriangles(vertices, indices, uvtData, colors, position, _bounds.get());
}

VxDrawQuadsItem& VxCamera::startQuadBatch(const std::shared_ptr<VxGraphic>& graphic, bool colored, bool hasColorOffsets,
                                          BlendPtr blend, bool smoothing,
                                          const std::shared_ptr<VxGraphicsShader>& shader) {
    int blending = VxDrawBaseItem::blendToInt(blend);
    if (headTilesTake(colored, hasColorOffsets, blend, smoothing, shader) && _headTiles->graphics == graphic)
        return *_headTiles;
    // A pooled item still carries its previous colored, hasColorOffsets, blending, blend and
    // shader, because reset leaves them alone. Every one of them must be assigned here.
    VxDrawQuadsItem* item = VxDrawItemStorage::takeQuads();
    item->graphics = graphic;
    item->colored = colored;
    item->antialiasing = smoothing;
    item->hasColorOffsets = hasColorOffsets;
    item->blending = blending;
    item->blend = blend;
    item->shader = shader;
    // Linking into the type chain puts the item within reach of clearDrawStack; pushItem then adds
    // it to the paint order.
    item->nextTyped = _headTiles;
    _headTiles = item;
    pushItem(*item);
    return *item;
}

VxDrawTrianglesItem& VxCamera::startTrianglesBatch(const std::shared_ptr<VxGraphic>& graphic, bool smoothing,
                                                   bool colored, BlendPtr blend) {
    if (_currentDrawItem && _currentDrawItem->type == VxDrawItemType::TRIANGLES &&
        _headTriangles->graphics == graphic && _headTriangles->antialiasing == smoothing &&
        _headTriangles->colored == colored && _headTriangles->blending == VxDrawBaseItem::blendToInt(blend))
        return *_headTriangles;
    // Reached when the top item is not a triangle batch or any setting differs; older batches are
    // not searched, which keeps the paint order.
    return getNewDrawTrianglesItem(graphic, smoothing, colored, blend);
}

VxDrawTrianglesItem& VxCamera::getNewDrawTrianglesItem(const std::shared_ptr<VxGraphic>& graphic, bool smoothing,
                                                       bool colored, BlendPtr blend) {
    VxDrawTrianglesItem* item = VxDrawItemStorage::takeTriangles();
    item->graphics = graphic;
    item->antialiasing = smoothing;
    item->colored = colored;
    item->blending = VxDrawBaseItem::blendToInt(blend);
    item->nextTyped = _headTriangles;
    _headTriangles = item;
    pushItem(*item);
    return *item;
}

// Relies on item.next being null, which reset ensures; a leftover link would make render run on
// into unrelated items.
void VxCamera::pushItem(VxDrawBaseItem& item) {
    if (!_headOfDrawStack) _headOfDrawStack = &item;
    if (_currentDrawItem) _currentDrawItem->next = &item;
    _currentDrawItem = &item;
}

void VxCamera::clearDrawStack() {
    for (VxDrawBaseItem* item = _headTiles; item;) {
        // Read the link before give, which overwrites nextTyped to chain the item into the free
        // list. The two type chains together hold every item of the stack, so next need not be
        // walked.
        VxDrawBaseItem* nextItem = item->nextTyped;
        VxDrawItemStorage::give(*item);
        item = nextItem;
    }
    for (VxDrawBaseItem* item = _headTriangles; item;) {
        VxDrawBaseItem* nextItem = item->nextTyped;
        VxDrawItemStorage::give(*item);
        item = nextItem;
    }
    _currentDrawItem = _headOfDrawStack = nullptr;
    _headTiles = nullptr;
    _headTriangles = nullptr;
}

void VxCamera::clearCanvas() {
    if (canvas) canvas->graphics().clear();
}

void VxCamera::render() {
    for (VxDrawBaseItem* item = _headOfDrawStack; item; item = item->next) item->render(*this);
}

void VxCamera::fill(uint32_t Color, bool, double fxAlpha, platform::Graphics* graphics) {
    if (fxAlpha == 0) return;
    if (!graphics) {
        if (!canvas) return;
        graphics = &canvas->graphics();
    }
    // The colour's own alpha byte is masked off; opacity comes from fxAlpha alone.
    graphics->beginFill(Color & 0xFFFFFF, fxAlpha);
    // The rectangle reaches one unit past the view on each side: offset 0 and width 640 give -1 to
    // 641.
    graphics->drawRect(viewOffsetX - 1, viewOffsetY - 1, viewWidth + 2, viewHeight + 2);
    graphics->endFill();
}

void VxCamera::drawFX() {
    auto overlay = [this](uint32_t fxColor, double fxAlpha) {
        if (fxAlpha <= 0) return;
        double a = (fxColor >> 24) & 0xFF;
        // An alpha byte of 0 counts as opaque, so colours written as plain RGB still show.
        // Otherwise it scales the effect: 0x80FF0000 at fxAlpha 0.5 fills with 0.5 * 128 / 255,
        // about 0.25.
        if (a == 0) a = 255;
        fill(fxColor & 0xFFFFFF, true, fxAlpha * a / 255);
    };
    // Flash goes first, so the fade covers it when both are running.
    overlay(_fxFlashColor, _fxFlashAlpha);
    overlay(_fxFadeColor, _fxFadeAlpha);
}

}  // namespace vx
