/*
 * Draws shapes by recording them as vector commands on one canvas shared by all callers, then
 * replaying that canvas onto the sprite's bitmap. Each shape goes through drawShape, which checks
 * the bitmap, calls beginDraw to clear the canvas and set outline and fill, runs the shape's own
 * commands, and calls endDraw to composite the result. Code that traces its own shape on flashGfx
 * must keep that order, since beginDraw discards whatever the canvas held. The fill method skips
 * the canvas and writes to the bitmap directly.
 */
#include "engine/core/Trace.h"
#include "engine/spriteutil/VxSpriteUtil.h"
#include "engine/sprite/VxSprite.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/VectorReplay.h"

namespace vx {

namespace {

// Turns the top byte of an ARGB colour into the 0 to 1 opacity the canvas takes: 0x80FF0000 gives
// 128 / 255, about 0.5.
double alphaOf(uint32_t color) {
    return double(color >> 24) / 255.0;
}

// The sprite's bitmap, or null with a message.
std::shared_ptr<platform::BitmapData> pixelsOf(const VxSpriteUtil::SpritePtr& sprite, const char* what) {
    auto pixels = sprite ? sprite->get_pixels() : nullptr;
    if (!pixels) trace(std::string("VxSpriteUtil.") + what + ": no sprite or bitmap to draw on, skipped");
    return pixels;
}

// beginDraw, the shape, endDraw: the steps every shape shares.
template <class Trace>
VxSpriteUtil::SpritePtr drawShape(const VxSpriteUtil::SpritePtr& sprite, const char* what, uint32_t fillColor,
                                  VxLineStyle* lineStyle, VxDrawStyle* drawStyle, Trace&& traceShape) {
    // Checking before beginDraw leaves the canvas and the caller's line style untouched when there
    // is nothing to draw on.
    if (!pixelsOf(sprite, what)) return sprite;
    VxSpriteUtil::beginDraw(fillColor, lineStyle);
    traceShape(VxSpriteUtil::flashGfx());
    VxSpriteUtil::endDraw(sprite, drawStyle);
    return sprite;
}

}  // namespace

platform::Sprite& VxSpriteUtil::flashGfxSprite() {
    // Built on the first call and kept for the rest of the run, so the returned reference stays
    // valid between drawings.
    static auto canvas = std::make_shared<platform::Sprite>();
    return *canvas;
}

platform::Graphics& VxSpriteUtil::flashGfx() {
    return flashGfxSprite().graphics();
}

VxSpriteUtil::SpritePtr VxSpriteUtil::drawLine(const SpritePtr& sprite, double startX, double startY, double endX,
                                               double endY, VxLineStyle* lineStyle, VxDrawStyle* drawStyle) {
    // A line is nothing but its outline, so a null style is replaced by the default one, where the
    // filled shapes would draw no outline. A style that was passed in gets its missing thickness
    // and colour written back, even if the drawing is then skipped.
    VxLineStyle line = getDefaultLineStyle(lineStyle);
    return drawShape(sprite, "drawLine", 0, lineStyle ? lineStyle : &line, drawStyle, [&](platform::Graphics& g) {
        g.moveTo(startX, startY);
        g.lineTo(endX, endY);
    });
}

VxSpriteUtil::SpritePtr VxSpriteUtil::drawCurve(const SpritePtr& sprite, double startX, double startY, double midX,
                                                double midY, double endX, double endY, uint32_t fillColor,
                                                VxLineStyle* lineStyle, VxDrawStyle* drawStyle) {
    // As in drawLine, a null style still gives a visible stroke. The default fill colour of 0
    // leaves the curve open and unfilled; any other value fills the area between the curve and its
    // chord.
    VxLineStyle line = getDefaultLineStyle(lineStyle);
    return drawShape(sprite, "drawCurve", fillColor, lineStyle ? lineStyle : &line, drawStyle,
                     [&](platform::Graphics& g) {
                         g.moveTo(startX, startY);
                         g.curveTo(midX, midY, endX, endY);
                     });
}

VxSpriteUtil::SpritePtr VxSpriteUtil::drawRect(const SpritePtr& sprite, double x, double y, double width,
                                               double height, uint32_t fillColor, VxLineStyle* lineStyle,
                                               VxDrawStyle* drawStyle) {
    return drawShape(sprite, "drawRect", fillColor, lineStyle, drawStyle,
                     [&](platform::Graphics& g) { g.drawRect(x, y, width, height); });
}

VxSpriteUtil::SpritePtr VxSpriteUtil::drawRoundRect(const SpritePtr& sprite, double x, double y, double width,
                                                    double height, double ellipseWidth, double ellipseHeight,
                                                    uint32_t fillColor, VxLineStyle* lineStyle,
                                                    VxDrawStyle* drawStyle) {
    return drawShape(sprite, "drawRoundRect", fillColor, lineStyle, drawStyle, [&](platform::Graphics& g) {
        g.drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
    });
}

VxSpriteUtil::SpritePtr VxSpriteUtil::drawEllipse(const SpritePtr& sprite, double x, double y, double width,
                                                  double height, uint32_t fillColor, VxLineStyle* lineStyle,
                                                  VxDrawStyle* drawStyle) {
    return drawShape(sprite, "drawEllipse", fillColor, lineStyle, drawStyle,
                     [&](platform::Graphics& g) { g.drawEllipse(x, y, width, height); });
}

VxSpriteUtil::SpritePtr VxSpriteUtil::drawCircle(const SpritePtr& sprite, double x, double y, double radius,
                                                 uint32_t fillColor, VxLineStyle* lineStyle, VxDrawStyle* drawStyle) {
    // The sprite is dereferenced below to work out the defaults, so it has to be checked here,
    // ahead of the same check in drawShape.
    if (!pixelsOf(sprite, "drawCircle")) return sprite;
    // Each coordinate is defaulted separately, and exactly -1 is reserved for this. The midpoint
    // includes the sprite's position, so that is subtracted to get bitmap coordinates: midpoint
    // 150 on a sprite at x 100 gives 50.
    if (x == -1 || y == -1) {
        auto midpoint = sprite->getGraphicMidpoint();
        if (x == -1) x = midpoint->x() - sprite->x;
        if (y == -1) y = midpoint->y() - sprite->y;
        midpoint->put();
    }
    // A 100 x 60 frame gives radius 30, so the circle fits the shorter side.
    if (radius < 1) radius = std::min(sprite->frameWidth, sprite->frameHeight) * 0.5;
    return drawShape(sprite, "drawCircle", fillColor, lineStyle, drawStyle,
                     [&](platform::Graphics& g) { g.drawCircle(x, y, radius); });
}

VxSpriteUtil::SpritePtr VxSpriteUtil::drawTriangle(const SpritePtr& sprite, double x, double y, double height,
                                                   uint32_t fillColor, VxLineStyle* lineStyle,
                                                   VxDrawStyle* drawStyle) {
    // With x 0, y 0 and height 10 the path runs (5, 0), (10, 10), (0, 10) and back to (5, 0). The
    // last step is needed for the outline to show the left side.
    return drawShape(sprite, "drawTriangle", fillColor, lineStyle, drawStyle, [&](platform::Graphics& g) {
        g.moveTo(x + height * 0.5, y);
        g.lineTo(x + height, y + height);
        g.lineTo(x, y + height);
        g.lineTo(x + height * 0.5, y);
    });
}

VxSpriteUtil::SpritePtr VxSpriteUtil::drawPolygon(const SpritePtr& sprite, const std::vector<VxPoint::Ptr>& vertices,
                                                  uint32_t fillColor, VxLineStyle* lineStyle,
                                                  VxDrawStyle* drawStyle) {
    // Null vertices are dropped, so the path joins the neighbours on either side of a gap. The raw
    // pointers stay valid because the caller's list outlives the drawing.
    std::vector<const VxPoint*> present;
    for (const auto& v : vertices)
        if (v) present.push_back(v.get());
    if (present.empty()) {
        trace("VxSpriteUtil.drawPolygon: no vertices, skipped");
        return sprite;
    }
    return drawShape(sprite, "drawPolygon", fillColor, lineStyle, drawStyle, [&](platform::Graphics& g) {
        // The first remaining vertex only positions the pen; a single vertex therefore adds no
        // segment.
        g.moveTo(present.front()->x(), present.front()->y());
        for (size_t i = 1; i < present.size(); ++i) g.lineTo(present[i]->x(), present[i]->y());
    });
}

void VxSpriteUtil::beginDraw(uint32_t fillColor, VxLineStyle* lineStyle) {
    // Clearing comes first because it also resets the canvas's line and fill styles. With a null
    // line style none is set afterwards, and the shape has no outline.
    flashGfx().clear();
    setLineStyle(lineStyle);
    // The whole colour decides: a transparent colour with RGB still begins a fill.
    if (fillColor != 0) flashGfx().beginFill(fillColor & 0xFFFFFF, alphaOf(fillColor));
}

void VxSpriteUtil::endDraw(const SpritePtr& sprite, VxDrawStyle* drawStyle) {
    // The fill must be ended before the canvas is replayed, so that the recorded shape is
    // complete.
    flashGfx().endFill();
    updateSpriteGraphic(sprite, drawStyle);
}

// Writes missing thickness, pixel hinting and miter limit back into the caller's style, while the
// defaults for colour, scale mode, caps and joints apply to this call only. A missing colour means
// opaque black here, but drawLine and drawCurve have already set it to white through
// getDefaultLineStyle.
void VxSpriteUtil::setLineStyle(VxLineStyle* style) {
    if (!style) return;
    uint32_t color = style->color.value_or(0xFF000000);
    if (!style->thickness) style->thickness = 1;
    if (!style->pixelHinting) style->pixelHinting = false;
    if (!style->miterLimit) style->miterLimit = 3;
    flashGfx().lineStyle(*style->thickness, color & 0xFFFFFF, alphaOf(color), *style->pixelHinting,
                         style->scaleMode.value_or(platform::LineScaleMode::NORMAL),
                         style->capsStyle.value_or(platform::CapsStyle::ROUND),
                         style->jointStyle.value_or(platform::JointStyle::ROUND), *style->miterLimit);
}

VxLineStyle VxSpriteUtil::getDefaultLineStyle(VxLineStyle* style) {
    VxLineStyle fresh;
    // With a style passed in, the defaults land in the caller's object and the return value is a
    // copy of it; with null, only the returned copy carries them.
    VxLineStyle& target = style ? *style : fresh;
    if (!target.thickness) target.thickness = 1;
    if (!target.color) target.color = 0xFFFFFFFF;
    return target;
}

void VxSpriteUtil::updateSpriteGraphic(const SpritePtr& sprite, VxDrawStyle* drawStyle) {
    VxDrawStyle fresh;
    VxDrawStyle& style = drawStyle ? *drawStyle : fresh;
    if (!style.smoothing) style.smoothing = false;
    auto pixels = pixelsOf(sprite, "updateSpriteGraphic");
    if (!pixels) return;
    // Absent matrix, colour transform and clip rectangle are passed as null, and an absent blend
    // mode as NORMAL. The canvas is not cleared afterwards, so the same drawing can be put onto
    // further sprites until the next beginDraw.
    platform::drawGraphics(*pixels, flashGfx(), style.matrix ? &*style.matrix : nullptr,
                           style.colorTransform ? &*style.colorTransform : nullptr,
                           style.blendMode.value_or(platform::BlendMode::NORMAL),
                           style.clipRect ? &*style.clipRect : nullptr);
    sprite->dirty = true;
}

VxSpriteUtil::SpritePtr VxSpriteUtil::fill(const SpritePtr& sprite, uint32_t color) {
    auto pixels = pixelsOf(sprite, "fill");
    if (!pixels) return sprite;
    pixels->fillRect(pixels->rect(), color);
    // When framePixels is the same bitmap, the fill has already changed it and no refresh is
    // requested.
    if (pixels != sprite->framePixels) sprite->dirty = true;
    return sprite;
}

}  // namespace vx
