// Builders of buttons ("button", "button_toggle") and their skins.
#include "engine/ui/layout/VxUI.h"
#include "engine/ui/util/UAssetPaths.h"
#include "engine/ui/util/UScaledImages.h"
#include "engine/ui/util/UXmlReaders.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/util/VxStringUtil.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/NumberParse.h"

namespace vx {
namespace {

using Slice = std::vector<int32_t>;
using SliceList = std::vector<std::optional<Slice>>;

// 0 up, 1 over, 2 down, 3 every state from one strip; -1 for any other name.
int skinState(const std::string& name) {
    // A graphic without a name counts as the up state, so one unnamed child is enough to skin a
    // button.
    if (name.empty() || name == "up" || name == "normal" || name == "inactive") return 0;
    if (name == "over" || name == "hover" || name == "highlight" || name == "hilight" || name == "active") return 1;
    if (name == "down" || name == "pressed" || name == "pushed") return 2;
    // A marker for _loadButton and not a list index; there it is handled before the state is used
    // as one.
    if (name == "all") return 3;
    return -1;
}

// Empty states take the look of the state before them, then toggled states their untoggled one.
void fillEmptyStates(std::vector<std::string>& assets) {
    // Without an up image there is nothing to copy from, so the list stays as it is.
    if (assets.empty() || assets[0].empty()) return;
    if (assets.size() >= 3) {
        // Over is filled before down, since down copies from over: {"a", "", ""} becomes {"a",
        // "a", "a"}, and {"a", "b", ""} becomes {"a", "b", "b"}.
        if (assets[1].empty()) assets[1] = assets[0];
        if (assets[2].empty()) assets[2] = assets[1];
    }
    // Runs after the first three are filled. A toggled state copies its untoggled partner, not the
    // toggled state before it: {"a", "b", "c", "d", "", ""} ends with "d", "b", "c".
    if (assets.size() >= 6)
        for (int i = 3; i < 6; ++i)
            if (assets[i].empty()) assets[i] = assets[i - 3];
}

std::optional<std::vector<int32_t>> frameList(const std::string& frames) {
    // Keeps "no list given" apart from a list that was given.
    if (frames.empty()) return std::nullopt;
    return VxUI::intParts(frames);
}

// The label moved by the offset; on a sprite button with a plain sprite label, the toggle
// sprite too (not yet the button's toggle label at this point).
template <class B>
void offsetLabel(B& button, const std::shared_ptr<VxSprite>& toggleSprite, int tx, int ty) {
    // The values are subtracted from the sprite's offset, so a tx of 5 turns an offset x of 0 into
    // -5. A null sprite is skipped.
    auto move = [tx, ty](const std::shared_ptr<VxSprite>& s) {
        if (s) s->offset->set(s->offset->x() - tx, s->offset->y() - ty);
    };
    // Decided at compile time, because the two button classes are handled differently: a text
    // button has only its label to move.
    if constexpr (std::is_same_v<B, VxUIButton>) {
        move(button.label);
    } else if (auto group = std::dynamic_pointer_cast<VxSpriteGroup>(button.label)) {
        // In a group of sprite and caption only the first text member moves, and the sprite keeps
        // its place.
        if (group->group && group->group->members)
            for (const auto& member : *group->group->members)
                if (std::dynamic_pointer_cast<VxText>(member)) {
                    move(member);
                    break;
                }
    } else {
        move(button.label);
        move(toggleSprite);
    }
}

}  // namespace

// Picks a text or a sprite button, skins it, then formats, centres and moves the label. Only after
// that is the toggle sprite handed over and are the asset keys passed to the layout. A load_code
// of "tab_menu" changes the skin and text colours used when the node gives none. Returns null for
// an empty node.
VxUI::Widget VxUI::_loadButton(const Xml& data, bool attachParams, bool isToggle, const std::string& load_code) {
    if (!data) return nullptr;
    const uint32_t color = _loadColor(data);
    const double resizeRatio = U::xml_f(data, "resize_ratio", -1);
    const auto resizePoint = _loadCompass(data, "resize_point");
    const bool resizeLabel = U::xml_bool(data, "resize_label");
    std::string label = data.get("label").value_or("");
    std::shared_ptr<VxSprite> labelSprite, toggleSprite;
    // A later sprite child replaces an earlier one of the same role. The "toggle" mark counts only
    // on toggle buttons; on others such a child becomes the label sprite.
    for (const Xml& child : data.elementsNamed("sprite")) {
        auto sprite = _loadThing("sprite", child);
        (isToggle && U::xml_bool(child, "toggle") ? toggleSprite : labelSprite) = sprite;
    }
    // Looked up before the kind of button is chosen, because whether the final text is empty takes
    // part in that choice.
    label = getText(label, U::xml_str(data, "context", true, "ui"), true, U::xml_str(data, "code", true, ""));
    const int32_t W = wholePart(_loadWidth(data, 0, "width")), H = wholePart(_loadHeight(data, 0, "height"));
    const platform::Dynamic params = getParams(data);
    const auto graphics = data.elementsNamed("graphic");

    std::shared_ptr<VxUIButton> textButton;
    std::shared_ptr<VxUISpriteButton> spriteButton;
    // A sprite alone gives a sprite button, a sprite with text gives a sprite button around a
    // group of both, and no label sprite gives a text button. A toggle sprite by itself does not
    // make a sprite button.
    if (labelSprite && label.empty()) {
        spriteButton = VxSprite::create<VxUISpriteButton>(0, 0, labelSprite);
    } else if (labelSprite) {
        auto caption = VxSprite::create<VxUIText>(0, 0, 80, label, 8);
        caption->setFormat(std::nullopt, 8, 0x333333, "center");
        auto group = VxSprite::create<VxSpriteGroup>(0, 0);
        group->add(labelSprite);
        group->add(caption);
        spriteButton = VxSprite::create<VxUISpriteButton>(0, 0, group);
    } else {
        textButton = VxSprite::create<VxUIButton>(0, 0, label, nullptr, graphics.empty(), false, color);
        // The button does not clean up its own assets, as their keys go to the layout through
        // addToCleanup at the end of this method.
        textButton->_autoCleanup = false;
    }
    const Widget button = textButton ? Widget(textButton) : Widget(spriteButton);
    // Exactly one of the two pointers is set from here on. The generic lambda runs the same steps
    // on whichever class it is, using the members both have.
    auto withButton = [&](auto&& f) { textButton ? f(*textButton) : f(*spriteButton); };
    withButton([&](auto& b) {
        b.resize_ratio = resizeRatio;
        b.resize_point = resizePoint;
        b.autoResizeLabel = resizeLabel;
    });
    if (attachParams) setWidgetParams(button, params);

    if (!graphics.empty()) {
        const Xml& main = graphics.front();
        // Only the first graphic is asked for "blank"; when it is set, the remaining graphics are
        // ignored.
        if (U::xml_bool(main, "blank")) {
            withButton([&](auto& b) {
                b.loadGraphicSlice9(std::vector<std::string>{"", "", ""}, W, H, std::nullopt,
                                    VxUI9SliceSprite::TILE_NONE, resizeRatio);
            });
        } else {
            // Slots 0 to 2 are up, over and down, and 3 to 5 are the same states when toggled.
            std::vector<std::string> assets(isToggle ? 6 : 3);
            SliceList slices(assets.size());
            // Frame size and frame list come from the first graphic only, but an "all" child with
            // a readable image overwrites the frame size below.
            int srcW = U::xml_i(main, "src_w", 0), srcH = U::xml_i(main, "src_h", 0);
            const auto frames = frameList(U::xml_str(main, "frames", true));
            int tile = VxUI9SliceSprite::TILE_NONE;
            for (const Xml& child : graphics) {
                const std::string image = child.get("image").value_or("");
                const auto slice9 = VxStringUtil::toIntArray(child.get("slice9"));
                // Set on every turn, so the last graphic's tile rule holds for all states, even if
                // that child gives no skin.
                tile = _loadTileRule(child);
                const bool toggled = isToggle && U::xml_bool(child, "toggle");
                const int state = skinState(U::xml_name(child));
                if (state == 3) {
                    // Without a frame height the strip is taken to hold one frame per state. With
                    // one the frames are counted: a strip 80 high and a src_h of 20 give 4.
                    int n = isToggle ? 6 : 3;
                    if (srcH != 0) {
                        const auto strip = U::getBmp(U::gfx(image));
                        n = strip ? wholePart(strip->height() / double(srcH)) : 0;
                    }
                    // Nothing to measure, or no frames in it: this child gives no skin.
                    if (n <= 0) continue;
                    // The strip replaces the whole list with a single entry, dropping images set
                    // by earlier children.
                    if (!image.empty()) assets = {loadScaledSrc(child, "image", "scale_src", 1, n)};
                    // Needs assets[0] from the line above, so the two must stay in this order.
                    slices = {load9SliceSprite_scaleSub(slice9, child, assets[0], "image")};
                    // Measured on the image that is really used, after any scaling: a strip 120
                    // high with 3 frames gives a srcH of 40.
                    const auto measured = assets[0].empty() ? nullptr : U::getBmp(assets[0]);
                    if (!measured) continue;
                    srcW = measured->width();
                    srcH = wholePart(measured->height() / double(n));
                } else if (state >= 0) {
                    // A toggled "over" is 1 + 3 = slot 4.
                    const size_t i = size_t(state + (toggled ? 3 : 0));
                    // After an "all" child the lists hold one entry; a state past them extends them.
                    if (!image.empty()) {
                        if (i >= assets.size()) assets.resize(i + 1);
                        assets[i] = loadScaledSrc(child, "image", "scale_src");
                    }
                    // Done even when the child has no image, so a child may give only the slices
                    // for its state.
                    if (i >= slices.size()) slices.resize(i + 1);
                    slices[i] = load9SliceSprite_scaleSub(slice9, child, i < assets.size() ? assets[i] : "", "image");
                }
                // Runs after each child, so document order matters: "up" with a and then "over"
                // with b end as a, b, a, because down was already filled with a when b arrived.
                fillEmptyStates(assets);
            }
            withButton([&](auto& b) {
                b.loadGraphicSlice9(assets, W, H, slices, tile, resizeRatio, isToggle, srcW, srcH, frames);
            });
        }
    } else if (load_code == "tab_menu") {
        // A tab without graphics of its own uses one image for the three untoggled states and
        // another for the three toggled ones.
        const std::vector<std::string> assets{"vx/vx-ui/img/tab_back.png", "vx/vx-ui/img/tab_back.png",
                                              "vx/vx-ui/img/tab_back.png", "vx/vx-ui/img/tab.png",
                                              "vx/vx-ui/img/tab.png",      "vx/vx-ui/img/tab.png"};
        const SliceList slices(6, VxStringUtil::toIntArray("6,6,11,11"));
        withButton([&](auto& b) {
            b.loadGraphicSlice9(assets, W, H, slices, VxUI9SliceSprite::TILE_NONE, resizeRatio, isToggle);
        });
    } else {
        // No graphics at all: each side below 1 gets its own default, so a width of 0 with a
        // height of 30 gives 80 by 30.
        withButton([&](auto& b) {
            b.loadGraphicSlice9(std::nullopt, W < 1 ? 80 : W, H < 1 ? 20 : H, std::nullopt,
                                VxUI9SliceSprite::TILE_NONE, resizeRatio, isToggle);
        });
    }

    const bool hasText = !data.elementsNamed("text").empty();
    if (spriteButton) {
        spriteButton->autoCenterLabel();
        // Only a button with a caption has text to format; a lone sprite is just centred.
        if (!label.empty() && hasText) formatButtonText(data, button);
    } else if (hasText) {
        formatButtonText(data, button);
    } else if (load_code == "tab_menu") {
        // A tab without a "text" child gets white text in all six states. Tab menus rely on this
        // for their default look.
        for (auto* c : {&textButton->up_color, &textButton->down_color, &textButton->over_color,
                        &textButton->up_toggle_color, &textButton->down_toggle_color, &textButton->over_toggle_color})
            *c = 0xFFFFFF;
    } else {
        textButton->autoCenterLabel();
    }
    // The first attribute wins whenever it exists, even with a value of 0; the second is a
    // fallback, and with neither the offset is 0.
    auto offsetOf = [&](const char* first, const char* second, bool horizontal) {
        const char* att = data.exists(first) ? first : data.exists(second) ? second : nullptr;
        if (!att) return 0;
        return wholePart(horizontal ? _loadWidth(data, 0, att) : _loadHeight(data, 0, att));
    };
    const int tx = offsetOf("text_x", "label_x", true), ty = offsetOf("text_y", "label_y", false);
    withButton([&](auto& b) { offsetLabel(b, toggleSprite, tx, ty); });
    // Comes after offsetLabel, so the toggle sprite already has the same offset as the label
    // sprite.
    if (spriteButton && labelSprite && toggleSprite) spriteButton->set_toggle_label(toggleSprite);
    withButton([&](auto& b) {
        for (const auto& key : b._assetsToCleanup) addToCleanup(key);
    });
    return button;
}

}  // namespace vx
