/*
 * Lists the visible texts with their boxes by walking the same objects the game draws. Walk goes
 * through the current state and its substates first, then through the display tree, and emit()
 * adds one line per text and camera. For engine sprites, a box starts in frame pixels, is narrowed
 * to the inked part by inked() where a bitmap is read, and is mapped to the game by onCamera().
 * The layer, owner and running order number are kept in Walk between calls.
 */
#include "sourceQRV/main/ShownTexts.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <unordered_map>

#include "engine/camera/VxCamera.h"
#include "engine/core/VxG.h"
#include "engine/core/VxGroupBase.h"
#include "engine/game/VxState.h"
#include "engine/game/VxSubState.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/graphics/frames/VxFrame.h"
#include "engine/text/VxText.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/text/TextField.h"
#include "sourceQRV/alphabet/Alphabet.h"
#include "sourceQRV/dialogue/DialogueBox.h"

namespace game {
namespace {

using vx::VxCamera;

// Alpha at or below this counts as invisible, for cameras, texts and display objects alike.
constexpr double kUnseenAlpha = 0.05;

// A rectangle that grows by union. The default one is empty, and add() lets an empty box neither
// widen the result nor pull it towards 0,0.
struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool empty() const { return right <= left || bottom <= top; }
    void add(const Box& other) {
        if (other.empty()) return;
        if (empty()) {
            *this = other;
            return;
        }
        left = std::min(left, other.left);
        top = std::min(top, other.top);
        right = std::max(right, other.right);
        bottom = std::max(bottom, other.bottom);
    }
};

// Keeps a text with line breaks on one line of the log, by writing each break as a backslash and
// an n.
std::string oneLine(const std::string& text) {
    std::string out;
    for (char c : text) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out;
}

// The part [x0, x1) x [y0, y1) of a sprite's frame in game pixels on `camera` (angle left out).
Box onCamera(const vx::VxSprite& sprite, const VxCamera& camera, Box frame) {
    // The scroll factor sets how far the sprite follows the camera: at 0 the scroll drops out and
    // the sprite stays fixed on the view.
    const double left = sprite.x - sprite.offset->x() - camera.scroll.x * sprite.scrollFactor->x();
    const double top = sprite.y - sprite.offset->y() - camera.scroll.y * sprite.scrollFactor->y();
    // Scales around the origin, which itself stays in place. With start 100, origin 50 and scale
    // 2, frame pixels 0 and 100 land on 50 and 250.
    const auto place = [](double start, double origin, double scale, double at) {
        return start + origin + (at - origin) * scale;
    };
    double x0 = place(left, sprite.origin->x(), sprite.scale->x(), frame.left);
    double x1 = place(left, sprite.origin->x(), sprite.scale->x(), frame.right);
    double y0 = place(top, sprite.origin->y(), sprite.scale->y(), frame.top);
    double y1 = place(top, sprite.origin->y(), sprite.scale->y(), frame.bottom);
    // A negative scale mirrors the sprite and swaps its edges; Box takes right <= left as empty,
    // so they are put back in order.
    if (x1 < x0) std::swap(x0, x1);
    if (y1 < y0) std::swap(y0, y1);
    // From the camera's view to the game: with camera.x 0, viewOffsetX 10 and scaleX 2, a view x
    // of 60 becomes 100.
    return {camera.x + (x0 - camera.viewOffsetX) * camera.scaleX, camera.y + (y0 - camera.viewOffsetY) * camera.scaleY,
            camera.x + (x1 - camera.viewOffsetX) * camera.scaleX, camera.y + (y1 - camera.viewOffsetY) * camera.scaleY};
}

// The box, relative to `region`, of the pixels of `region` whose alpha is above `alpha`;
// kept per bitmap, version and region: most texts do not change between two reports.
Box inked(const std::shared_ptr<platform::BitmapData>& shared, const Box& region, uint32_t alpha) {
    struct Known {
        std::weak_ptr<platform::BitmapData> bitmap;  // an address reused by a new bitmap is not it
        uint64_t version;
        double left, top;
        Box box;
    };
    static std::unordered_map<const platform::BitmapData*, Known> known;
    const platform::BitmapData& bitmap = *shared;
    // The raw pointer is only the key. Locking the weak pointer proves that the entry is for this
    // very bitmap, and the version shows that its pixels have not changed since.
    if (const auto it = known.find(&bitmap); it != known.end() && it->second.bitmap.lock() == shared &&
                                             it->second.version == bitmap.version() && it->second.left == region.left &&
                                             it->second.top == region.top)
        return it->second.box;
    // The region is cut to the bitmap, so that getPixel32() is asked only for pixels inside it.
    const int x0 = std::max(0, int(region.left)), y0 = std::max(0, int(region.top));
    const int x1 = std::min(bitmap.width(), int(region.right)), y1 = std::min(bitmap.height(), int(region.bottom));
    // Starts inside out, so the first inked pixel sets all four edges. If none is found the box
    // stays inside out, which empty() reports as empty.
    Box box{double(x1), double(y1), 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if ((bitmap.getPixel32(x, y) >> 24) > alpha) {
                box.left = std::min(box.left, double(x));
                box.top = std::min(box.top, double(y));
                // Right and bottom are exclusive, hence the 1: a single pixel at x 5 gives 5 to 6.
                box.right = std::max(box.right, double(x + 1));
                box.bottom = std::max(box.bottom, double(y + 1));
            }
    // Made relative to the region: ink in columns 25 to 39 of a region starting at 20 gives 5 to
    // 20.
    box = {box.left - x0, box.top - y0, box.right - x0, box.bottom - y0};
    // Entries of bitmaps that are gone are not removed one by one, so the whole table is emptied
    // when it grows past this size. That costs no more than a new scan.
    if (known.size() > 1024) known.clear();
    known[&bitmap] = {shared, bitmap.version(), region.left, region.top, box};
    return box;
}

bool seenOn(const VxCamera& camera) { return camera.visible && camera.exists && camera.alpha > kUnseenAlpha; }

// Collects the lines in drawing order. order_ runs on through all layers and is not reset, so a
// higher number means drawn later.
class Walk {
public:
    explicit Walk(std::vector<std::string>& out) : out_(out) {}

    void screen(const vx::VxState& state, int layer) {
        owner_ = state.className();
        layer_ = std::to_string(layer);
        // A state with an open substate is listed only if it goes on drawing beneath it; without a
        // substate it is always listed.
        if (state.persistentDraw || !state.subState) members(state, state.get_cameras());
        if (state.subState) screen(*state.subState, layer + 1);
    }
    void overlay(const platform::DisplayObject& object) {
        // Returning here leaves out the children too, as a hidden container hides what it holds.
        if (!object.visible() || object.alpha() <= kUnseenAlpha) return;
        if (const auto* field = dynamic_cast<const platform::TextField*>(&object); field && !field->text().empty()) {
            layer_ = "top";
            owner_ = field->className();
            const auto at = field->localToGlobal({0, 0});
            emit({at.x, at.y, at.x + field->textWidth() + 4, at.y + field->textHeight() + 4}, "text", field->text());
        }
        if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
            for (const auto& child : container->children())
                if (child) overlay(*child);
    }

private:
    // The members of a group or sprite group, each with the cameras it draws on: its own,
    // else those of the groups around it (a group draws its members on its own cameras).
    void members(const vx::VxBasic& holder, const vx::VxCameraList& cameras) {
        const vx::VxGroupBase* group = nullptr;
        if (holder.vxType == vx::VxType::GROUP) group = dynamic_cast<const vx::VxGroupBase*>(&holder);
        if (holder.vxType == vx::VxType::SPRITEGROUP)
            if (const auto* wrapper = dynamic_cast<const vx::IVxGroupHolder*>(&holder))
                group = wrapper->memberGroup().get();
        if (!group) return;
        // The default cameras are global to the engine. They are swapped just for the
        // get_cameras() call, so that a member without cameras of its own answers with those of
        // its holder, and are put back before the walk goes deeper.
        const vx::VxCameraList saved = VxCamera::get_defaultCameras();
        for (int32_t i = 0; i < group->slotCount(); ++i) {
            const auto member = group->slotAt(i);
            // Slots can be empty, and a member that does not exist or is invisible is skipped with
            // everything inside it.
            if (!member || !member->exists || !member->visible) continue;
            VxCamera::set_defaultCameras(cameras);
            const vx::VxCameraList own = member->get_cameras();
            VxCamera::set_defaultCameras(saved);
            basic(*member, own);
        }
    }
    void basic(const vx::VxBasic& object, const vx::VxCameraList& cameras) {
        // The panel is emitted before the members, so its order number is below those of the texts
        // on it. There is no return here: the dialogue box still goes on to the tests below.
        if (const auto* dialogue = dynamic_cast<const DialogueBox*>(&object); dialogue && dialogue->box)
            panel(*dialogue->box, cameras);
        // Must come before members(): the text is reported as a whole, not searched glyph by
        // glyph.
        if (const auto* letters = dynamic_cast<const Alphabet*>(&object)) return alphabet(*letters, cameras);
        if (const auto* text = dynamic_cast<const vx::VxText*>(&object)) return textSprite(*text, cameras);
        // Ends at once for an object that is no group; otherwise members() and basic() call each
        // other down the tree.
        members(object, cameras);
    }
    void textSprite(const vx::VxText& text, const vx::VxCameraList& cameras) {
        const auto bitmap = text.graphic ? text.graphic->bitmap() : nullptr;
        if (text.text.empty() || text.alpha <= kUnseenAlpha || !bitmap || !cameras) return;
        // Alpha runs to 255, so pixels of 64 or less, such as faint edges, do not count as ink.
        const Box ink = inked(bitmap, {0, 0, double(bitmap->width()), double(bitmap->height())}, 0x40);
        if (ink.empty()) return;
        for (const auto& camera : *cameras)
            if (camera && seenOn(*camera)) emit(onCamera(text, *camera, ink), "text", text.text);
    }
    // A sprite that texts are drawn on (a dialogue box): the box of its nearly opaque pixels.
    void panel(const vx::VxSprite& sprite, const vx::VxCameraList& cameras) {
        const auto& frame = sprite.frame;
        const auto bitmap = sprite.graphic ? sprite.graphic->bitmap() : nullptr;
        // A turned frame is left out because the ink box is moved only by the frame's offset,
        // which would not fit rotated pixels.
        if (!sprite.exists || !sprite.visible || sprite.alpha < 0.5 || !frame || !frame->get_frame() || !bitmap ||
            !cameras || frame->angle != 0)
            return;
        const auto& r = *frame->get_frame();
        // Only pixels with an alpha above 192 count, so a soft shadow or glow does not widen the
        // panel.
        Box ink = inked(bitmap, {r.x, r.y, r.x + r.width, r.y + r.height}, 0xC0);
        if (ink.empty()) return;
        const double dx = frame->offset ? frame->offset->x() : 0, dy = frame->offset ? frame->offset->y() : 0;
        // inked() answers relative to the frame's rectangle in the sheet; the offset moves this to
        // its place in the sprite's frame. Ink from 5 to 20 with an offset of 3 becomes 8 to 23.
        ink = {ink.left + dx, ink.top + dy, ink.right + dx, ink.bottom + dy};
        for (const auto& camera : *cameras)
            if (camera && seenOn(*camera)) emit(onCamera(sprite, *camera, ink), "panel", "");
    }
    void alphabet(const Alphabet& letters, const vx::VxCameraList& cameras) {
        if (letters.alpha <= kUnseenAlpha || !cameras) return;
        for (const auto& camera : *cameras) {
            if (!camera || !seenOn(*camera)) continue;
            Box box;
            // The cast is needed to call forEachExists() on a const object; the callback only
            // reads the glyphs.
            const_cast<Alphabet&>(letters).forEachExists([&](const AlphaCharacter::Ptr& glyph) {
                if (glyph->visible && glyph->frameWidth > 0)
                    box.add(onCamera(*glyph, *camera, {0, 0, double(glyph->frameWidth), double(glyph->frameHeight)}));
            });
            // One line for the whole text, with the union of its glyph boxes; a text without any
            // visible glyph gives none.
            if (!box.empty()) emit(box, letters.isMenuItem ? "menu-item" : "letters", letters.text);
        }
    }
    // Whole pixels, held to a range that any place on or near the window fits.
    static long pixel(double at) { return std::isfinite(at) ? long(std::clamp(at, -1e6, 1e6)) : -1000000; }
    void emit(const Box& box, const char* kind, const std::string& text) {
        std::ostringstream line;
        // Rounded outwards so that partly covered pixels are inside: 10.3 to 20.1 becomes 10 to
        // 21. The text goes last because it may hold spaces, which also separate the fields.
        line << layer_ << ' ' << order_++ << ' ' << pixel(std::floor(box.left)) << ' ' << pixel(std::floor(box.top))
             << ' ' << pixel(std::ceil(box.right)) << ' ' << pixel(std::ceil(box.bottom)) << ' ' << kind << ' '
             << owner_ << ' ' << oneLine(text);
        out_.push_back(line.str());
    }

    std::vector<std::string>& out_;
    std::string layer_, owner_;
    int order_ = 0;
};

}  // namespace

std::vector<std::string> shownTexts(const platform::DisplayObject& root) {
    std::vector<std::string> lines;
    Walk walk(lines);
    // The state may be null, in which case only the display tree is listed. That tree comes second
    // since it lies over the game.
    if (const auto state = vx::VxG::get_state()) walk.screen(*state, 0);
    walk.overlay(root);
    return lines;
}

}  // namespace game
