/*
 * Draws a tooltip box and places it against an object. refresh creates the parts on first use and
 * stores the style; show then lays out the texts, sizes the background around them, attaches the
 * arrow and finally moves the whole group. Background and arrow outline are bitmaps in the shared
 * BitmapCache, found again by keys made from the look. The arrow has its own anchor, derived from
 * the box's anchor by getArrowAnchor. show and makeArrowBkg dereference the stored style, so
 * refresh has to run first, which postConstruct sees to.
 */
#include "engine/ui/tooltip/VxUITooltip.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>
#include <variant>

#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/text/VxText.h"
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/widgets/VxUIText.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/text/TextField.h"

namespace vx {
namespace {

int whole(double v) { return VxUI::wholePart(v); }

std::string colorText(std::optional<uint32_t> color) {
    // Exactly "0x", eight digits and the terminating zero.
    char text[11];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(color.value_or(0)));
    return text;
}

// An arrow image that names or holds nothing.
bool noImage(const VxGraphicAsset& asset) {
    return std::visit(
        [](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>)
                return v.empty();
            else
                return v == nullptr;
        },
        asset.value);
}

// Side and flush name opposite ends, as with side left and flush right: the box lies outside the
// object on this axis.
bool beside(const AnchorPoint& p, const std::string& low, const std::string& high) {
    return (p.side == low && p.flush == high) || (p.side == high && p.flush == low);
}

// Side and flush name the same end, as with top and top: the two edges line up on this axis.
bool inside(const AnchorPoint& p, const std::string& low, const std::string& high) {
    return (p.side == low && p.flush == low) || (p.side == high && p.flush == high);
}

// The border width the layout uses: 0 when the size is not set.
int borderWidth(const TooltipStyle& style) { return TooltipStyle::missing(style.borderSize) ? 0 : *style.borderSize; }

// Right edge (or bottom) of a text, 0 when it shows nothing.
double textExtent(const VxText& text, bool horizontal) {
    // An empty text must not stretch an auto-sized box by the size of its field.
    if (text.text.empty()) return 0;
    return horizontal ? text.x + text.get_width() : text.y + text.get_height();
}

}  // namespace

VxUITooltip::VxUITooltip(int W, int H, Anchor::Ptr anchor, TooltipStyle::Ptr style)
    : VxUIGroup(0, 0), _initialW(W), _initialH(H), _style(std::move(style)), _anchor(std::move(anchor)) {}

void VxUITooltip::postConstruct() {
    VxUIGroup::postConstruct();
    // By default the box stands to the left of the object with the tops aligned: beside it on x,
    // inside on y.
    if (!_anchor) _anchor = std::make_shared<Anchor>(0, 0, Anchor::LEFT, Anchor::TOP, Anchor::RIGHT, Anchor::TOP);
    // refresh dereferences the style, so a null one has to be replaced first.
    auto style = styleFix(_style);
    refresh(_initialW, _initialH, "", "", _anchor, style);
    setScrollFactor(0, 0);
}

const Anchor::Ptr& VxUITooltip::set_anchor(const Anchor::Ptr& value) {
    placeArrowFor(value);
    return _anchor;
}

void VxUITooltip::placeArrowFor(const Anchor::Ptr& anchor) {
    // An arrow anchor that is the box's own anchor belongs to whoever gave it: it is never
    // written into, so the arrow for the next anchor starts afresh.
    Anchor::Ptr previous = _anchorArrow == _anchor ? nullptr : _anchorArrow;
    _anchor = anchor;
    _anchorArrow = getArrowAnchor(anchor, std::move(previous));
    // The outline follows the direction that getArrowAnchor has just played, so it is redrawn
    // after it.
    if (_arrowBkg) makeArrowBkg(_arrowBkg);
}

void VxUITooltip::refresh(int W, int H, const std::string& title, const std::string& body, const Anchor::Ptr& anchor,
                          const TooltipStyle::Ptr& style) {
    // Remembers which parts existed before this call, so that a repeated refresh updates them
    // without adding them to the group twice.
    const bool hadTitle = bool(_titleText), hadBody = bool(_bodyText), hadBkg = bool(_bkg), hadArrow = bool(_arrow);
    if (!_bkg) _bkg = VxSprite::create<VxSprite>(0, 0);
    if (!_arrow) _arrow = VxSprite::create<VxSprite>(0, 0);
    // Font and border are applied here only when a text is first made; show applies them again
    // each time.
    auto makeText = [W](const std::shared_ptr<FontDef>& format, const std::shared_ptr<BorderDef>& border) {
        auto text = VxSprite::create<VxUIText>(0, 0, W);
        if (format) format->apply(nullptr, text.get());
        if (border) border->apply(*text);
        return text;
    };
    if (!_titleText) _titleText = makeText(style->titleFormat, style->titleBorder);
    if (!_bodyText) _bodyText = makeText(style->bodyFormat, style->bodyBorder);
    _titleText->set_text(title);
    _bodyText->set_text(body);
    _arrow->set_color(style->background.value_or(0));
    // Written into the caller's style object, not into a copy.
    if (!style->arrow || noImage(*style->arrow)) style->arrow = DEFAULT_ARROW;
    auto graphic = BitmapCache::instance().add(*style->arrow);
    // The strip's height is the edge of its square frames: a strip 60 wide and 15 high gives four
    // frames of 15 by 15. Without a bitmap the edge is 15.
    const int side = graphic && graphic->bitmap() ? graphic->bitmap()->height() : 15;
    _arrow->loadGraphic(*style->arrow, true, side, side);
    if (!hadArrow) {
        _arrow->animation->add("right", VxAnimationController::Indices{0}, 0, false);
        _arrow->animation->add("down", VxAnimationController::Indices{1}, 0, false);
        _arrow->animation->add("left", VxAnimationController::Indices{2}, 0, false);
        _arrow->animation->add("up", VxAnimationController::Indices{3}, 0, false);
    }
    refreshBkg(W, H, *style);
    // Stored before placeArrowFor, which reads the border width and colours from _style.
    _style = style;
    // Added ahead of the background and the arrow, so the outline comes before both in the group's
    // order. A first style without a border puts no outline in the group.
    if (!hadArrow && borderWidth(*style) > 0) {
        _arrowBkg = VxSprite::create<VxSprite>(0, 0);
        add(_arrowBkg);
    }
    placeArrowFor(anchor);
    if (!hadBkg) add(_bkg);
    if (!hadArrow) add(_arrow);
    if (!hadTitle) add(_titleText);
    if (!hadBody) add(_bodyText);
}

// Holds everything refreshBkg paints with, so equal keys mean equal pictures. A 100 by 40 box with
// background 0xFF202020 and a border of 1 in 0xFFFFFFFF gives "100,40,0xFF202020,1,0xFFFFFFFF".
std::string VxUITooltip::getStyleKey(int W, int H, const TooltipStyle& style) {
    return std::to_string(W) + "," + std::to_string(H) + "," + colorText(style.background) + "," +
           std::to_string(style.borderSize.value_or(0)) + "," + colorText(style.borderColor);
}

void VxUITooltip::refreshBkg(int W, int H, const TooltipStyle& style) {
    const std::string key = getStyleKey(W, H, style);
    auto& cache = BitmapCache::instance();
    if (!cache.checkCache(key)) {
        const int b = borderWidth(style);
        const uint32_t opaque = 0xFF000000u;
        // With a border, the whole bitmap takes the border colour and the background is painted
        // over its inside: 100 by 40 with a border of 2 leaves an inner area of 96 by 36 at (2,
        // 2). The alpha is forced to full, so 0x202020 is drawn as 0xFF202020.
        auto graphic = cache.create(
            W, H, (b > 0 ? style.borderColor.value_or(0) : style.background.value_or(0)) | opaque, false, key);
        if (b > 0 && graphic && graphic->bitmap())
            graphic->bitmap()->fillRect(platform::Rectangle{double(b), double(b), double(W - 2 * b), double(H - 2 * b)},
                                        style.background.value_or(0) | opaque);
    }
    _bkg->loadGraphic(key);
}

// Draws the outline by stamping the arrow, tinted in the border colour, around the place where the
// real arrow will lie. The result is cached per colours, border size and direction, and a hit
// skips the drawing.
std::shared_ptr<VxSprite> VxUITooltip::makeArrowBkg(std::shared_ptr<VxSprite> sprite) {
    if (!sprite) sprite = VxSprite::create<VxSprite>(0, 0);
    const std::string name =
        _arrow && _arrow->animation ? _arrow->animation->get_name().value_or("null") : std::string("null");
    const TooltipStyle& style = *_style;
    const std::string key = "arrowBkg:" + std::to_string(int32_t(style.background.value_or(0))) + "," +
                            std::to_string(style.borderSize.value_or(0)) + "," +
                            std::to_string(int32_t(style.borderColor.value_or(0))) + "," + name;
    if (!BitmapCache::instance().checkCache(key)) {
        const int b = borderWidth(style);
        // Room for one border on each side: an arrow of 15 with a border of 1 needs 17 by 17.
        sprite->makeGraphic(whole(_arrow->get_width()) + 2 * b, whole(_arrow->get_height()) + 2 * b, 0x00000000, false,
                            key);
        // Stamping uses the arrow sprite itself, so its own colour is kept and put back
        // afterwards.
        const uint32_t tint = _arrow->color;
        _arrow->set_color(style.borderColor.value_or(0));
        // Steps in units of the border width. The centre (1, 1) is left out because the arrow
        // covers it.
        const int offsets[8][2] = {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
        // A missing arrow image leaves the outline empty.
        if (_arrow->graphic)
            for (const auto& o : offsets) sprite->stamp(*_arrow, o[0] * b, o[1] * b);
        _arrow->set_color(tint);
    }
    sprite->loadGraphic(key);
    return sprite;
}

// Derives where the arrow sits on the box from where the box sits on the object. `arrowAnchor` is
// an earlier result that may be reused as storage. When no rule applies, that earlier result is
// returned, or the box's anchor if there is none.
Anchor::Ptr VxUITooltip::getArrowAnchor(const Anchor::Ptr& anchor, Anchor::Ptr arrowAnchor) const {
    if (!anchor || !anchor->x || !anchor->y) return arrowAnchor ? arrowAnchor : anchor;
    // The box's own anchor is never written into.
    if (arrowAnchor == anchor) arrowAnchor = nullptr;
    const int b = _style ? borderWidth(*_style) : 0;
    const bool besideX = beside(*anchor->x, Anchor::LEFT, Anchor::RIGHT);
    const bool besideY = beside(*anchor->y, Anchor::TOP, Anchor::BOTTOM);
    const bool insideX = inside(*anchor->x, Anchor::LEFT, Anchor::RIGHT);
    const bool insideY = inside(*anchor->y, Anchor::TOP, Anchor::BOTTOM);
    // Mirrored on the axis the box is beside the object on, overlapping the border, the
    // arrow pointing away from its flush side.
    auto besideOn = [&](bool onX) {
        arrowAnchor = anchor->getFlipped(onX, !onX, arrowAnchor);
        AnchorPoint& p = onX ? *arrowAnchor->x : *arrowAnchor->y;
        const bool low = p.flush == (onX ? Anchor::LEFT : Anchor::TOP);
        const bool high = p.flush == (onX ? Anchor::RIGHT : Anchor::BOTTOM);
        if (!low && !high) return;
        // With flush left and a border of 1, an offset of 0 becomes -1 and the arrow plays
        // "right".
        p.offset += low ? -b : b;
        if (_arrow) _arrow->animation->play(onX ? (low ? "right" : "left") : (low ? "down" : "up"));
    };
    // True when the box is beside the object on exactly one axis; a diagonal placing has no single
    // side for the arrow to point from.
    const bool flipped = !(besideX && besideY) && (besideX || besideY);
    if (flipped) {
        if (besideX) besideOn(true);
        if (besideY) besideOn(false);
    }
    if (!(insideX && insideY) && (insideX || insideY) && arrowAnchor) {
        // Made afresh from the anchor, never from the last result, so the border is added
        // once however often the box is shown.
        if (!flipped) arrowAnchor = anchor->getFlipped(false, false, arrowAnchor);
        // Moves the arrow inwards by the border, so that it starts after the border and not on it.
        if (insideX) arrowAnchor->x->offset += arrowAnchor->x->flush == Anchor::LEFT ? b : -b;
        if (insideY) arrowAnchor->y->offset += arrowAnchor->y->flush == Anchor::TOP ? b : -b;
    }
    return arrowAnchor ? arrowAnchor : anchor;
}

// Works in steps that depend on each other: reset to the origin, fill the texts, measure them,
// size the background, attach the arrow, and only then anchor the group to the object. Everything
// before the anchoring is in coordinates local to the box.
void VxUITooltip::show(VxObject& object, const std::string& title, const std::string& body, bool autoSizeVertical,
                       bool autoSizeHorizontal, bool showArrow) {
    TooltipStyle& style = *_style;
    set_visible(true);
    set_active(true);
    // Earlier shows left the group and its parts at screen positions; the layout below counts from
    // 0.
    set_x(0);
    set_y(0);
    for (auto* part : {&_bkg, &_arrow, &_arrowBkg})
        if (*part) (*part)->set_x(0), (*part)->set_y(0);
    _arrowBkg = makeArrowBkg(_arrowBkg);
    _arrow->set_color(style.background.value_or(0));
    _arrowBkg->set_visible(showArrow);
    _arrow->set_visible(showArrow);
    // A width of 0 or less leaves the field as it is.
    if (style.titleWidth.value_or(0) > 0) _titleText->set_fieldWidth(*style.titleWidth);
    if (style.bodyWidth.value_or(0) > 0) _bodyText->set_fieldWidth(*style.bodyWidth);
    if (style.titleFormat) style.titleFormat->apply(nullptr, _titleText.get());
    if (style.bodyFormat) style.bodyFormat->apply(nullptr, _bodyText.get());
    if (style.titleBorder) style.titleBorder->apply(*_titleText);
    if (style.bodyBorder) style.bodyBorder->apply(*_bodyText);
    _titleText->set_text(title);
    _bodyText->set_text(body);
    _titleText->update(0);
    _bodyText->update(0);
    const int titleHeight = whole(_titleText->textField->textHeight() + 4);
    if (style.titleOffset) {
        _titleText->set_x(whole(style.titleOffset->x()));
        _titleText->set_y(whole(style.titleOffset->y()));
    }
    if (style.bodyOffset) {
        _bodyText->set_x(whole(style.bodyOffset->x()));
        // The body starts below the title: title at 2, titleHeight 18 and an offset of 3 put it at
        // 23.
        _bodyText->set_y(whole(_titleText->y + titleHeight + style.bodyOffset->y()));
    }
    int width = whole(_bkg->get_width()), height = whole(_bkg->get_height());
    if (autoSizeHorizontal) width = whole(std::max(textExtent(*_titleText, true), textExtent(*_bodyText, true)));
    if (autoSizeVertical) {
        height = whole(std::max(textExtent(*_titleText, false), textExtent(*_bodyText, false)));
        // Keeps the box at least as high as the arrow's outline, even for a single short line.
        height = whole(std::max<double>(height, _arrowBkg->get_height()));
    }
    // Missing paddings become 0 in the stored style itself, so the dereferences below are valid.
    for (auto* padding : {&style.leftPadding, &style.rightPadding, &style.topPadding, &style.bottomPadding})
        if (TooltipStyle::missing(*padding)) *padding = 0;
    const int left = *style.leftPadding, top = *style.topPadding;
    // Padding lies outside the measured size: a width of 100 with 5 on both sides gives 110.
    const int paddedW = width + left + *style.rightPadding, paddedH = height + top + *style.bottomPadding;
    refreshBkg(paddedW, paddedH, style);
    if (_anchorArrow && _anchor && _anchor->x && _anchor->y) {
        // The arrow anchor's offsets are changed for this one placing and then restored, so the
        // box's own offset does not pile up over repeated shows.
        const double savedX = whole(_anchorArrow->x->offset), savedY = whole(_anchorArrow->y->offset);
        _anchorArrow->x->offset = whole(savedX - _anchor->x->offset);
        _anchorArrow->y->offset = whole(savedY + _anchor->y->offset);
        _anchorArrow->anchorThing(*_arrow, *_bkg);
        _anchorArrow->x->offset = savedX;
        _anchorArrow->y->offset = savedY;
    }
    // An arrow sticking out on the left would lie before the group's origin. At -14, the
    // background and texts move 14 to the right and the arrow goes to 0, keeping their distances.
    if (_arrow->x < 0) {
        const int d = whole(-_arrow->x);
        _bkg->set_x(_bkg->x + d);
        _titleText->set_x(_titleText->x + d);
        _bodyText->set_x(_bodyText->x + d);
        _arrow->set_x(0);
    }
    // The same shift for an arrow sticking out above.
    if (_arrow->y < 0) {
        const int d = whole(-_arrow->y);
        _bkg->set_y(_bkg->y + d);
        _titleText->set_y(_titleText->y + d);
        _bodyText->set_y(_bodyText->y + d);
        _arrow->set_y(0);
    }
    // A title on its own is centred in the height without padding: 30 high with a titleHeight of
    // 18 moves it down by 6. The top padding is added just after.
    if (!_titleText->text.empty() && _bodyText->text.empty())
        _titleText->set_y(_titleText->y + whole((paddedH - (top + *style.bottomPadding) - titleHeight) * 0.5));
    for (auto* text : {&_titleText, &_bodyText}) {
        (*text)->set_x((*text)->x + left);
        (*text)->set_y((*text)->y + top);
    }
    // An empty text is laid over the background at the same width, so that its field does not
    // reach past the box.
    for (auto* text : {&_titleText, &_bodyText}) {
        if (!(*text)->text.empty()) continue;
        (*text)->set_x(_bkg->x);
        (*text)->set_y(_bkg->y);
        (*text)->set_fieldWidth(_bkg->get_width());
    }
    // Needs the final size and positions of the parts, so it follows all of the layout above.
    if (_anchor) _anchor->anchorThing(*this, object);
    set_x(whole(x));
    set_y(whole(y));
    const int b = borderWidth(style);
    // The outline is one border larger on every side, so it starts that much earlier: an arrow at
    // 50 with a border of 1 puts it at 49. Done after the anchoring, when the arrow has its final
    // place.
    _arrowBkg->set_x(whole(_arrow->x - b));
    _arrowBkg->set_y(whole(_arrow->y - b));
    for (const auto& part : {_bkg, _arrow, _arrowBkg}) {
        part->set_x(whole(part->x));
        part->set_y(whole(part->y));
    }
    _titleText->set_x(whole(_titleText->x));
    _bodyText->set_x(whole(_bodyText->x));
}

// The parts and their contents are kept, so the next show can reuse them.
void VxUITooltip::hide() {
    set_visible(false);
    set_active(false);
}

double VxUITooltip::get_height() const {
    if (!group || !group->members || group->members->empty()) return 0;
    double top = 0, bottom = 0;
    bool any = false;
    // Measures from the topmost edge to the lowest one: a background at 10 with height 40 and an
    // arrow at 45 with height 15 give 50.
    for (const auto& member : *group->members) {
        if (!member || std::dynamic_pointer_cast<VxText>(member)) continue;
        // The first counted member sets both bounds; starting from 0 would stretch the range to
        // the screen's top.
        top = any ? std::min(top, member->y) : member->y;
        bottom = any ? std::max(bottom, member->y + member->get_height()) : member->y + member->get_height();
        any = true;
    }
    return any ? bottom - top : 0;
}

}  // namespace vx
