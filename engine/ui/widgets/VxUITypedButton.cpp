/*
 * Builds a button's skin and runs its states. The loaders turn an image, a strip or a list of
 * assets into one bitmap with the frames stacked top to bottom, up, over and down first and then
 * the same three toggled, and load it as an animated graphic. Input handlers then set the label's
 * colour and visibility and may broadcast an event, while update keeps the label in place.
 * has_toggle decides between three and six frames, so it has to be settled before a strip is cut
 * or assembled.
 */
#include "engine/ui/widgets/VxUITypedButton.h"

#include <algorithm>
#include <stdexcept>

#include "engine/animation/VxAnimationController.h"
#include "engine/graphics/BitmapCache.h"
#include "engine/graphics/VxGraphic.h"
#include "engine/text/VxText.h"
#include "engine/ui/interfaces/VxUIEventBus.h"
#include "engine/ui/util/UGeometry.h"
#include "engine/ui/util/UScaledImages.h"
#include "engine/ui/util/VxUIAssets.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIWidgetClasses.h"
#include "engine/util/VxDestroyUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {

using platform::BitmapData;
using platform::toInt32;

namespace {

// Gives "[a,b]", or "[]" for an empty list. The text ends up in cache keys, so changing the format
// changes the keys.
template <class L, class F>
std::string listText(const L& list, F&& item) {
    std::string out = "[";
    for (size_t i = 0; i < list.size(); ++i) out += (i ? "," : "") + item(list[i]);
    return out + "]";
}

// A slot without a slice is written as null so that positions stay distinct: one slice and one gap
// give "[[6,6,11,11],null]".
std::string sliceListText(const std::vector<std::optional<std::vector<int32_t>>>& slices) {
    return listText(slices, [](const std::optional<std::vector<int32_t>>& s) {
        return s ? listText(*s, [](int32_t v) { return std::to_string(v); }) : std::string("null");
    });
}

// Text that yields no integers becomes an empty optional, which the loaders treat as "do not
// slice".
std::optional<std::vector<int32_t>> parseSlice(const std::string& text) {
    auto ints = VxUI9SliceSprite::getRectIntsFromString(text);
    if (!ints) return std::nullopt;
    return std::vector<int32_t>(ints->begin(), ints->end());
}

}  // namespace

template <class T>
VxUITypedButton<T>::VxUITypedButton(double x, double y, VxButtonEvent::Callback onClick)
    : Base(x, y, std::move(onClick)) {
    // Entries 3 to 5: the toggled states.
    this->statusAnimations.insert(this->statusAnimations.end(),
                                  {"normal_toggled", "highlight_toggled", "pressed_toggled"});
    this->labelAlphas = {1, 1, 1};
}

template <class T>
void VxUITypedButton<T>::postConstruct() {
    registerWidgetClasses();
    Base::postConstruct();
}

template <class T>
typename VxUITypedButton<T>::BitmapPtr VxUITypedButton<T>::getBmp(const VxGraphicAsset& asset) {
    return U::getBmp(asset);
}

// Cuts the frame for one state out of a vertical strip. A zero width means the full strip, and a
// zero height means an equal share: a strip 60 high with toggle gives frames of 10, so state 4
// starts at y 40. Returns null without a strip or when the size comes out as zero or less.
template <class T>
typename VxUITypedButton<T>::BitmapPtr VxUITypedButton<T>::grabButtonFrame(const BitmapPtr& strip, int state,
                                                                           bool toggle, int width, int height,
                                                                           const std::optional<std::string>& key) {
    if (!strip) return nullptr;
    int H = height, W = width;
    if (H == 0) H = strip->height() / (toggle ? 6 : 3);
    if (W == 0) W = strip->width();
    if (H <= 0 || W <= 0) return nullptr;
    int y = H * state;
    // A strip of four frames has no rows of its own for the last two toggled states. With frames
    // of 20 in a strip of 80, state 4 would start at 80, past the end, and uses row 3 at y 60
    // instead; state 5 uses row 2 at y 40.
    if (strip->height() <= y && strip->height() / H == 4) {
        if (state == 4) y = 3 * H;
        if (state == 5) y = 2 * H;
    }
    // Position and size are part of the key because many frames are cut from a strip under the
    // same base key.
    std::string frameKey =
        key.value_or("null") + "{x:0y:" + std::to_string(y) + "w:" + std::to_string(W) + "h:" + std::to_string(H) + "}";
    auto& cache = BitmapCache::instance();
    if (auto cached = cache.get(frameKey)) return cached->bitmap();
    auto frame = BitmapData::create(W, H, true, 0);
    frame->copyPixels(*strip, {0, double(y), double(W), double(H)}, {0, 0});
    // Without a key the frame is not cached, and the caller holds the bitmap. A cached frame is
    // noted for cleanup.
    if (key) {
        cache.add(frame, false, frameKey);
        addToCleanup(frameKey);
    }
    return frame;
}

// Stacks up to three frames into a new strip, using the height of the up frame for each row: at 20
// high they land at 0, 20 and 40. Counting stops at the first gap, so without an over frame the
// down frame is ignored too.
template <class T>
typename VxUITypedButton<T>::BitmapPtr VxUITypedButton<T>::assembleButtonFrames(const BitmapPtr& up,
                                                                                const BitmapPtr& over,
                                                                                const BitmapPtr& down) {
    if (!up) return nullptr;
    const int h = up->height();
    const int count = !over ? 1 : !down ? 2 : 3;
    auto strip = BitmapData::create(up->width(), h * count, true, 0);
    strip->copyPixels(*up, up->rect(), {0, 0});
    if (count > 1) strip->copyPixels(*over, over->rect(), {0, double(h)});
    if (count > 2) strip->copyPixels(*down, down->rect(), {0, double(2 * h)});
    return strip;
}

// Puts the toggled block under the normal one. When one of them is missing the other is returned
// itself, not a copy, which is why callers compare pointers before they dispose of anything.
template <class T>
typename VxUITypedButton<T>::BitmapPtr VxUITypedButton<T>::combineToggleBitmaps(const BitmapPtr& normal,
                                                                                const BitmapPtr& toggled) {
    if (!normal || !toggled) return normal ? normal : toggled;
    auto both = BitmapData::create(normal->width(), normal->height() + toggled->height(), true, 0);
    both->copyPixels(*normal, normal->rect(), {0, 0});
    both->copyPixels(*toggled, toggled->rect(), {0, double(normal->height())});
    return both;
}

// The skin goes into the cache first because the sprite then loads it by key. A null skin leaves
// the current graphic alone.
template <class T>
void VxUITypedButton<T>::loadSkin(const BitmapPtr& skin, const std::string& key, int w, int h) {
    if (!skin) return;
    BitmapCache::instance().add(skin, false, key);
    loadCachedSkin(key, w, h);
}

template <class T>
void VxUITypedButton<T>::loadCachedSkin(const std::string& key, int w, int h) {
    VxSprite::loadGraphic(key, true, w, h);
}

// Picks source frames through _frame_indeces, so indices {0,1,1} draw the pressed state with the
// over frame. An index beyond the frames gives an empty slot, and a slot beyond the indices falls
// back to frame 0.
template <class T>
typename VxUITypedButton<T>::BitmapPtr VxUITypedButton<T>::assembleSkin(const std::vector<BitmapPtr>& frames) {
    auto at = [&](size_t slot) -> BitmapPtr {
        int index = slot < _frame_indeces.size() ? _frame_indeces[slot] : 0;
        return size_t(index) < frames.size() ? frames[size_t(index)] : nullptr;
    };
    auto normal = assembleButtonFrames(at(0), at(1), at(2));
    if (!has_toggle) return normal;
    auto toggledBlock = assembleButtonFrames(at(3), at(4), at(5));
    auto skin = combineToggleBitmaps(normal, toggledBlock);
    // The blocks are fresh copies, so disposing of them does not touch the source frames. A block
    // that became the skin itself must survive.
    if (normal && normal != skin) normal->dispose();
    if (toggledBlock && toggledBlock != skin) toggledBlock->dispose();
    return skin;
}

// Loads a skin scaled to W by H, from a single image or from one asset per state. The arguments
// are stored first because doResize passes them back in to rebuild the skin at another size. A
// skin already cached under the full key is loaded straight away.
template <class T>
void VxUITypedButton<T>::loadGraphicSlice9(std::optional<std::vector<std::string>> assets, int W, int H,
                                           std::optional<SliceList> slice9, int tileMode, double resizeRatio,
                                           bool toggle, int src_w, int src_h,
                                           std::optional<std::vector<int32_t>> frameIndices) {
    // Zero means not given and keeps the source size from an earlier call.
    if (src_w != 0) _src_w = src_w;
    if (src_h != 0) _src_h = src_h;
    resize_ratio = resizeRatio;
    tile = tileMode;
    has_toggle = toggle;
    _slice9_assets = assets;
    _slice9_arrays = slice9;

    const size_t slots = has_toggle ? 6 : 3;
    std::vector<int32_t> indices = frameIndices.value_or(std::vector<int32_t>{});
    if (!frameIndices) {
        for (size_t i = 0; i < slots; ++i) indices.push_back(int32_t(i));
    } else {
        while (indices.size() < slots) indices.push_back(int32_t(indices.size()) - 1);
        // An empty list is padded starting with -1, which this raises to 0. The upper limit is the
        // last of the six possible slots.
        for (auto& i : indices) i = std::clamp(i, 0, 5);
    }
    _frame_indeces = indices;

    if (W == 0) W = 80;
    if (H == 0) H = 20;
    auto size = U::applyResize(resize_ratio, resize_ratio_axis, W, H);
    W = toInt32(size->x());
    H = toInt32(size->y());

    // With no assets the stock button image and its slice are used, and the source frame size is
    // measured from that image, since the single image branch below needs it.
    if (!assets) {
        const std::string& image = has_toggle ? VxUIAssets::IMG_BUTTON_TOGGLE : VxUIAssets::IMG_BUTTON;
        assets = std::vector<std::string>{image};
        slice9 = SliceList{parseSlice(VxUIAssets::SLICE9_BUTTON)};
        if (auto bmp = getBmp(image)) {
            _src_w = bmp->width();
            _src_h = bmp->height() / (has_toggle ? 6 : 3);
        }
    }
    // More than three assets can only mean toggled frames, whatever the caller passed for toggle.
    if (assets->size() > 3) has_toggle = true;
    const size_t slotCount = has_toggle ? 6 : 3;
    std::vector<BitmapPtr> frames(slotCount);
    std::vector<std::shared_ptr<VxUI9SliceSprite>> sprites;
    const bool sliced = slice9 && !slice9->empty() && (*slice9)[0];

    std::string key = listText(*assets, [](const std::string& s) { return s; }) +
                      "_slice9=" + (slice9 ? sliceListText(*slice9) : "null") + "_src=" + std::to_string(_src_w) + "x" +
                      std::to_string(_src_h);
    // baseKey leaves out the final size and the frame indices, because frames cut from the source
    // image do not depend on them.
    std::string baseKey = key;
    key += "_final=" + std::to_string(W) + "x" + std::to_string(H) +
           "_fi=" + listText(_frame_indeces, [](int32_t v) { return std::to_string(v); });
    auto& cache = BitmapCache::instance();
    // The returned pixels come from the sprite, so each sprite is kept in the list until the skin
    // has been assembled and is destroyed only at the end.
    auto nineSlice = [&](const VxGraphicAsset& source, const Slice& slice, const std::string& id) {
        auto sprite = VxSprite::create<VxUI9SliceSprite>(0, 0, source, platform::Rectangle{0, 0, double(W), double(H)},
                                                         slice, tile, false, id, resize_ratio, resize_point);
        sprites.push_back(sprite);
        return sprite->get_pixels();
    };

    bool sizeFromFrames = false;
    if (assets->size() == 1) {
        const std::string& asset = (*assets)[0];
        // For a single image the source size is what tells one frame from a strip, so a zero in
        // either direction is an error.
        if (_src_w == 0 || _src_h == 0) throw std::runtime_error(AMBIGUOUS_ERROR);
        auto image = getBmp(asset);
        const int imageHeight = image ? image->height() : 0;
        std::string suffix = std::string("_all") + (_src_h < imageHeight ? "_multiframe" : "");
        key += suffix;
        baseKey += suffix;
        if (cache.checkCache(key)) return loadCachedSkin(key, W, H);
        // A source frame at least as high as the image means there is nothing to cut: the image
        // fills slot 0 and the other slots stay empty.
        if (_src_h >= imageHeight) {
            frames[0] = image;
        } else {
            for (size_t slot = 0; slot < slotCount; ++slot)
                frames[slot] = grabButtonFrame(image, int(slot), has_toggle, _src_w, _src_h, baseKey);
            if (sliced) {
                // All frames share the first slice here. The slot number in the id tells apart
                // frames that come from the same asset.
                for (size_t slot = 0; slot < slotCount; ++slot)
                    if (frames[slot])
                        frames[slot] = nineSlice(frames[slot], *(*slice9)[0], asset + ":" + std::to_string(slot));
                sizeFromFrames = true;
            }
        }
    } else {
        if (cache.checkCache(key)) return loadCachedSkin(key, W, H);
        // Padding lets each slot be indexed below; an empty name stands for a missing state.
        assets->resize(std::max(assets->size(), slotCount), "");
        // An empty first name asks for a button without a picture, so a transparent bitmap three
        // frames high is made instead.
        if ((*assets)[0].empty()) {
            frames[0] = BitmapData::create(W, 3 * H, true, 0);
            _no_graphic = true;
        } else if (sliced && !(*slice9)[0]->empty()) {
            // Added entries are empty, so slots past the given slices count as having none.
            slice9->resize(std::max(slice9->size(), assets->size()));
            for (size_t slot = 0; slot < slotCount; ++slot) {
                const std::string& asset = (*assets)[slot];
                if (asset.empty()) continue;
                const auto& slice = (*slice9)[slot];
                // Slot 0 is sliced with the first slice. A later slot is sliced only if it has its
                // own entry, and otherwise its bitmap is used unscaled.
                if (slot == 0 || slice)
                    frames[slot] = nineSlice(asset, slot == 0 ? *(*slice9)[0] : *slice, "");
                else
                    frames[slot] = getBmp(asset);
            }
            sizeFromFrames = true;
        } else {
            for (size_t slot = 0; slot < slotCount; ++slot)
                if (!(*assets)[slot].empty()) frames[slot] = getBmp((*assets)[slot]);
            sizeFromFrames = true;
        }
    }
    // The frames may differ in size from what was asked for, and the skin must be cut at their
    // real size, so the first frame decides.
    if (sizeFromFrames && frames[0]) {
        W = frames[0]->width();
        H = frames[0]->height();
    }
    // The transparent bitmap is already a full strip and skips assembly.
    auto skin = _no_graphic && assets->size() > 1 && (*assets)[0].empty() ? frames[0] : assembleSkin(frames);
    loadSkin(skin, key, W, H);
    for (auto& sprite : sprites) sprite->destroy();
}

// Cuts a strip into equal frames, assembles them again and loads the result. The slice data is
// dropped because it belongs to the other loader. toggle can switch has_toggle on here, but
// passing false leaves it as it was.
template <class T>
void VxUITypedButton<T>::loadGraphicsUpOverDown(const VxGraphicAsset& asset, std::optional<bool> toggle,
                                                const std::optional<std::string>& key) {
    _slice9_assets.reset();
    _slice9_arrays.reset();
    resize_ratio = -1;
    if (toggle && *toggle) has_toggle = true;
    BitmapPtr strip = getBmp(asset);
    if (!strip) return;
    auto up = grabButtonFrame(strip, 0, has_toggle, 0, 0, key);
    auto over = grabButtonFrame(strip, 1, has_toggle, 0, 0, key);
    auto down = grabButtonFrame(strip, 2, has_toggle, 0, 0, key);
    if (!up) return;
    std::string skinKey = key.value_or("");
    // This shortcut is only for buttons without toggle; a toggle skin is put together again on
    // each call.
    if (!skinKey.empty() && BitmapCache::instance().checkCache(skinKey) && !has_toggle)
        return loadCachedSkin(skinKey, up->width(), up->height());
    auto skin = assembleButtonFrames(up, over, down);
    if (has_toggle) {
        auto toggledBlock =
            assembleButtonFrames(grabButtonFrame(strip, 3, true, 0, 0, key), grabButtonFrame(strip, 4, true, 0, 0, key),
                                 grabButtonFrame(strip, 5, true, 0, 0, key));
        auto both = combineToggleBitmaps(skin, toggledBlock);
        // skin is replaced only if a new combined bitmap was made, and then both halves are no
        // longer needed.
        if (both != skin) skin->dispose();
        if (toggledBlock && both != toggledBlock) toggledBlock->dispose();
        skin = both;
    }
    VxSprite::loadGraphic(skin, true, up->width(), up->height(), false, key);
}

// Takes one asset per state, one to six of them; other counts load nothing, though the slice data
// is already cleared. One to three names fill a block of three and four to six a block of six,
// with gaps repeating the name before: {a,b} becomes a,b,b and {a,b,c,d} becomes a,b,c,d,d,d.
template <class T>
void VxUITypedButton<T>::loadGraphicsMultiple(const std::vector<std::string>& assets, const std::string& key) {
    _slice9_assets.reset();
    _slice9_arrays.reset();
    resize_ratio = -1;
    if (assets.empty() || assets.size() > 6) return;
    auto padded = assets;
    const size_t block = assets.size() <= 3 ? 3 : 6;
    padded.resize(block);
    for (size_t i = 1; i < block; ++i)
        if (i >= assets.size() && i != 3) padded[i] = padded[i - 1];
    // The default key is built from the padded names, so {a,b} and {a,b,b} share one skin.
    std::string cacheKey = key;
    if (cacheKey.empty())
        for (size_t i = 0; i < padded.size(); ++i) cacheKey += (i ? "," : "") + padded[i];
    const bool toggle = block == 6;
    // On a cache hit the key itself serves as the asset, which avoids loading and stacking the
    // separate images.
    if (BitmapCache::instance().checkCache(cacheKey)) return loadGraphicsUpOverDown(cacheKey, toggle, cacheKey);
    auto normal = assembleButtonFrames(getBmp(padded[0]), getBmp(padded[1]), getBmp(padded[2]));
    if (!toggle) return loadGraphicsUpOverDown(normal, false, cacheKey);
    auto toggledBlock = assembleButtonFrames(getBmp(padded[3]), getBmp(padded[4]), getBmp(padded[5]));
    auto both = combineToggleBitmaps(normal, toggledBlock);
    loadGraphicsUpOverDown(both, true, cacheKey);
}

template <class T>
void VxUITypedButton<T>::copyGraphic(const VxUITypedButton& other) {
    _src_w = other._src_w;
    _src_h = other._src_h;
    _frame_indeces = other._frame_indeces;
    tile = other.tile;
    resize_ratio = other.resize_ratio;
    // Coordinates are copied, not the pointer, so that moving one button's label does not move the
    // other's.
    _centerLabelOffset->set(other._centerLabelOffset->x(), other._centerLabelOffset->y());
    _no_graphic = other._no_graphic;
    if (other._slice9_arrays) _slice9_arrays = other._slice9_arrays;
    if (other._slice9_assets) _slice9_assets = other._slice9_assets;
    // With both slice lists present the skin can be rebuilt at the other button's size; otherwise
    // its loaded graphic is used directly.
    if (_slice9_arrays && _slice9_assets) {
        resize(other.get_width(), other.get_height());
    } else if (other.graphic) {
        VxSprite::loadGraphic(other.graphic, true, toInt32(other.get_width()), toInt32(other.get_height()));
    }
}

// Resizes the skin, then the label, then the position. The margins are measured before the skin
// changes so that the label keeps its distance: a button 80 wide with a label of 70 has a margin
// of 10, and at 120 the label gets 110.
template <class T>
void VxUITypedButton<T>::doResize(double W, double H, bool rebuild) {
    const double oldWidth = this->get_width(), oldHeight = this->get_height();
    double marginW = 0, marginH = 0;
    if (this->label) {
        marginW = oldWidth - this->label->get_width();
        marginH = oldHeight - this->label->get_height();
    }
    if (W <= 0) W = 80;
    if (H <= 0) H = 20;
    if (rebuild) {
        if (!_slice9_assets && _no_graphic) {
            // The bitmap holds a transparent row for each state, three or six, since the loader
            // divides its height by that number.
            auto blank = BitmapData::create(toInt32(W), toInt32(H) * (has_toggle ? 6 : 3), true, 0);
            loadGraphicsUpOverDown(blank);
        } else if (!_slice9_assets) {
            loadGraphicSlice9(std::nullopt, toInt32(W), toInt32(H), std::nullopt, tile);
        } else {
            loadGraphicSlice9(_slice9_assets, toInt32(W), toInt32(H), _slice9_arrays, tile, resize_ratio, has_toggle,
                              _src_w, _src_h, _frame_indeces);
        }
    }
    if (this->label && autoResizeLabel)
        if (auto resizable = std::dynamic_pointer_cast<IResizable>(this->label))
            resizable->resize(W - marginW, H - marginH);
    // Has to follow the label's own resize, because centring reads the label's new size.
    autoCenterLabel();
    // resize_point is the fraction of the button that stays put. Growing from 80 to 120 with x at
    // 0.5 moves the button 20 to the left, which keeps its centre in place.
    if (resize_point) {
        set_x(this->x - (this->get_width() - oldWidth) * resize_point->x());
        set_y(this->y - (this->get_height() - oldHeight) * resize_point->y());
    }
}

// Text is centred by its field width, other labels by their sprite width.
template <class T>
double VxUITypedButton<T>::labelCentringWidth(const T& label) const {
    if (auto* text = dynamic_cast<const VxText*>(&label)) return text->get_fieldWidth();
    return label.get_width();
}

// Works out the offset only; placeLabel applies it. A button 20 high with a label of 12 gets a y
// offset of 4. Call it again after either size changes.
template <class T>
void VxUITypedButton<T>::autoCenterLabel() {
    if (!this->label) return;
    _centerLabelOffset->set((this->get_width() - labelCentringWidth(*this->label)) / 2,
                            (this->get_height() - this->label->get_height()) / 2);
}

template <class T>
void VxUITypedButton<T>::setAllLabelOffsets(double x, double y) {
    for (auto& offset : this->labelOffsets)
        if (offset) offset->set(x, y);
}

// Despite returning a label this also changes visibility: on a toggle button it shows one label
// and hides the other. A toggled button without a toggle_label keeps showing the normal one.
template <class T>
std::shared_ptr<T> VxUITypedButton<T>::fetchAndShowCorrectLabel() {
    if (!has_toggle) return this->label;
    if (toggled && toggle_label) {
        if (this->label) this->label->set_visible(false);
        toggle_label->set_visible(true);
        return toggle_label;
    }
    if (toggle_label) toggle_label->set_visible(false);
    if (this->label) this->label->set_visible(true);
    return this->label;
}

// Adds up the button's position, the centring offset and the offset for the current state. The
// status is clamped because it is used as an index.
template <class T>
void VxUITypedButton<T>::placeLabel(VxSprite& label) {
    const int status = std::clamp(this->status, 0, 2);
    const auto& offset = this->labelOffsets[size_t(status)];
    double lx = _centerLabelOffset->x() + this->x + (offset ? offset->x() : 0);
    double ly = _centerLabelOffset->y() + this->y + (offset ? offset->y() : 0);
    // Adding a half before the cut rounds positive positions to the nearest pixel: 10.5 becomes 11
    // and 10.4 becomes 10.
    if (round_labels) {
        lx = toInt32(lx + 0.5);
        ly = toInt32(ly + 0.5);
    }
    label.set_x(lx);
    label.set_y(ly);
}

// Changes the state without running the click handler or sending an event. The matching label
// appears at the next update.
template <class T>
bool VxUITypedButton<T>::set_toggled(bool value) {
    toggled = value;
    updateStatusAnimation();
    return toggled;
}

// Returns null and stores nothing while has_toggle is off, so switch that on first.
template <class T>
std::shared_ptr<T> VxUITypedButton<T>::set_toggle_label(const std::shared_ptr<T>& value) {
    if (!has_toggle) return nullptr;
    return toggle_label = value;
}

// Copies colours, visibility flags, label offsets and alphas; the skin is left to copyGraphic.
// Offsets are copied by value, and only where both buttons have a point.
template <class T>
void VxUITypedButton<T>::copyStyle(const VxUITypedButton& other) {
    up_color = other.up_color;
    over_color = other.over_color;
    down_color = other.down_color;
    up_toggle_color = other.up_toggle_color;
    over_toggle_color = other.over_toggle_color;
    down_toggle_color = other.down_toggle_color;
    up_visible = other.up_visible;
    over_visible = other.over_visible;
    down_visible = other.down_visible;
    up_toggle_visible = other.up_toggle_visible;
    over_toggle_visible = other.over_toggle_visible;
    down_toggle_visible = other.down_toggle_visible;
    _centerLabelOffset->set(other._centerLabelOffset->x(), other._centerLabelOffset->y());
    for (size_t i = 0; i < this->labelOffsets.size(); ++i)
        if (this->labelOffsets[i] && other.labelOffsets[i])
            this->labelOffsets[i]->set(other.labelOffsets[i]->x(), other.labelOffsets[i]->y());
    this->labelAlphas = other.labelAlphas;
}

// Runs the same handler as real input would, so a forced click also flips a toggle button. Unknown
// event names are ignored.
template <class T>
void VxUITypedButton<T>::forceStateHandler(const std::string& event) {
    if (event == CLICK_EVENT)
        onUpHandler();
    else if (event == DOWN_EVENT)
        onDownHandler();
    else if (event == OUT_EVENT)
        onOutHandler();
    else if (event == OVER_EVENT)
        onOverHandler();
}

template <class T>
void VxUITypedButton<T>::addToCleanup(const std::string& key) {
    if (std::find(_assetsToCleanup.begin(), _assetsToCleanup.end(), key) == _assetsToCleanup.end())
        _assetsToCleanup.push_back(key);
}

// Removes the cut frames from the cache. Assembled skins hold copies of the pixels and do not need
// them.
template <class T>
void VxUITypedButton<T>::cleanup() {
    for (const auto& key : _assetsToCleanup) BitmapCache::instance().removeByKey(key);
    _assetsToCleanup.clear();
}

// The common end of the four handlers. An unset colour leaves the label's colour as it is.
template <class T>
void VxUITypedButton<T>::afterHandler(bool visibleFlag, const Color& color, const std::string& event) {
    if (this->label) {
        if (auto shown = fetchAndShowCorrectLabel()) {
            shown->set_visible(visibleFlag);
            if (color) shown->set_color(*color);
        }
    }
    if (broadcastToVxUI && !this->destroyed())
        VxUIEventBus::event(event, this->shared_from_this(), platform::Dynamic(), params);
}

template <class T>
void VxUITypedButton<T>::onUpHandler() {
    if (has_toggle) {
        // Flipped before the base handler so that code it runs already sees the new state.
        toggled = !toggled;
        updateStatusAnimation();
    }
    Base::onUpHandler();
    // The base handler may have destroyed the button, and then neither the label nor the event bus
    // should be touched.
    if (this->destroyed()) return;
    afterHandler(toggled ? up_toggle_visible : up_visible, toggled ? up_toggle_color : up_color, CLICK_EVENT);
}

template <class T>
void VxUITypedButton<T>::onDownHandler() {
    Base::onDownHandler();
    if (this->destroyed()) return;
    afterHandler(toggled ? down_toggle_visible : down_visible, toggled ? down_toggle_color : down_color, DOWN_EVENT);
}

template <class T>
void VxUITypedButton<T>::onOverHandler() {
    Base::onOverHandler();
    if (this->destroyed()) return;
    // inputOver treats hovering like a held key: pressed here and released in onOutHandler.
    inputOver->press();
    afterHandler(toggled ? over_toggle_visible : over_visible, toggled ? over_toggle_color : over_color, OVER_EVENT);
}

template <class T>
void VxUITypedButton<T>::onOutHandler() {
    Base::onOutHandler();
    if (this->destroyed()) return;
    inputOver->release();
    afterHandler(toggled ? up_toggle_visible : up_visible, toggled ? up_toggle_color : up_color, OUT_EVENT);
}

template <class T>
void VxUITypedButton<T>::update(double elapsed) {
    if (this->destroyed()) return;
    // Holds a reference for the whole call, in case something run by the base update drops the
    // last one.
    auto keepAlive = this->shared_from_this();
    Base::update(elapsed);
    if (this->destroyed()) return;
    // The status can return to normal without onOutHandler running, so a hover still held is let
    // go here. The frame in which the button's own input was just released is left out.
    if (this->status == Base::NORMAL && (inputOver->get_pressed() || inputOver->get_justPressed()) &&
        !this->input->get_justReleased())
        inputOver->release();
    inputOver->update();
    if (this->label)
        if (auto shown = fetchAndShowCorrectLabel()) {
            // Done on each update, since the offset depends on the status as well as on the
            // button's position.
            placeLabel(*shown);
            shown->scrollFactor = this->scrollFactor;
        }
}

template <class T>
void VxUITypedButton<T>::updateButton() {
    if (!skipButtonUpdate) Base::updateButton();
}

// The toggled animations sit three entries after the normal ones, so status 1 plays entry 4,
// "highlight_toggled". In other cases the base picks the animation.
template <class T>
void VxUITypedButton<T>::updateStatusAnimation() {
    const size_t toggledEntry = size_t(this->status) + 3;
    if (has_toggle && toggled && this->animation && this->status >= 0 && toggledEntry < this->statusAnimations.size()) {
        this->animation->play(this->statusAnimations[toggledEntry]);
        return;
    }
    Base::updateStatusAnimation();
}

template <class T>
void VxUITypedButton<T>::draw() {
    if (this->destroyed()) return;
    Base::draw();
    // The toggle label is drawn here, after the base drawing, with the button's cameras so that
    // both appear in the same views.
    if (has_toggle && toggled && toggle_label && toggle_label->visible) {
        toggle_label->set_cameras(this->get_cameras());
        toggle_label->draw();
    }
}

template <class T>
bool VxUITypedButton<T>::set_visible(bool value) {
    // A hidden button must not stay hovered, so the hover is released without running
    // onOutHandler.
    if (this->visible && !value) inputOver->release();
    return Base::set_visible(value);
}

// Calls the sprite's setter directly so that placeLabel alone positions the label. The toggle
// label takes over the same x.
template <class T>
double VxUITypedButton<T>::set_x(double value) {
    VxSprite::set_x(value);
    if (this->label) {
        placeLabel(*this->label);
        if (has_toggle && toggle_label) toggle_label->set_x(this->label->x);
    }
    return this->x;
}

template <class T>
double VxUITypedButton<T>::set_y(double value) {
    VxSprite::set_y(value);
    if (this->label) {
        placeLabel(*this->label);
        if (has_toggle && toggle_label) toggle_label->set_y(this->label->y);
    }
    return this->y;
}

// Registers the toggled animations whenever a graphic is loaded, even if the button does not
// toggle. By then the skin is in place, so the cut frames can be dropped.
template <class T>
void VxUITypedButton<T>::graphicLoaded() {
    Base::graphicLoaded();
    for (size_t i = 3; i < std::min<size_t>(6, this->statusAnimations.size()); ++i)
        this->setupAnimation(this->statusAnimations[i], int(i));
    if (_autoCleanup) cleanup();
}

template <class T>
void VxUITypedButton<T>::destroy() {
    // A second call returns here, so the point is put back only once.
    if (this->destroyed()) return;
    resize_point = VxDestroyUtil::put(resize_point);
    Base::destroy();
}

// The template bodies live in this source file, so a further label type needs its own line here or
// its users will not link.
template class VxUITypedButton<VxSprite>;
template class VxUITypedButton<VxText>;

}  // namespace vx
