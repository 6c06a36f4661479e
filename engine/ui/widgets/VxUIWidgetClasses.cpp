/*
 * Lets UI widgets be built by name from a list of dynamic values. Small readers turn one position
 * of the list into a typed value, giving a fallback, an empty optional or a null pointer when the
 * position is missing or null. Each registration hands one lambda to the shared adding helper, and
 * the lambda calls the readers in the order of the widget's constructor parameters. The property
 * tables are registered first, then a single name check decides whether the factories still have
 * to be added.
 */
#include "engine/ui/widgets/VxUIWidgetClasses.h"

#include "engine/sprite/VxSpriteProperties.h"
#include "engine/ui/widgets/VxUI9SliceSprite.h"
#include "engine/ui/widgets/VxUIBar.h"
#include "engine/ui/widgets/VxUIButton.h"
#include "engine/ui/widgets/VxUICheckBox.h"
#include "engine/ui/widgets/VxUIDropDownHeader.h"
#include "engine/ui/widgets/VxUIDropDownMenu.h"
#include "engine/ui/widgets/VxUIGroup.h"
#include "engine/ui/widgets/VxUIInputText.h"
#include "engine/ui/widgets/VxUILine.h"
#include "engine/ui/widgets/VxUIList.h"
#include "engine/ui/widgets/VxUINumericStepper.h"
#include "engine/ui/widgets/VxUIRadioGroup.h"
#include "engine/ui/widgets/VxUIRegion.h"
#include "engine/ui/widgets/VxUITabMenu.h"
#include "engine/ui/widgets/VxUIText.h"
#include "engine/ui/widgets/VxUITileTest.h"
#include "engine/ui/widgets/VxUIWidgetProperties.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/IntMath.h"

namespace vx {

namespace {

using platform::Dynamic;
using Args = std::vector<Dynamic>;

// Argument i, or null past the end.
Dynamic arg(const Args& args, size_t i) { return i < args.size() ? args[i] : Dynamic(); }
// The null test comes before the conversion, and a short list reads as null, so a missing argument
// and an explicit null act alike. With the list {5}, num(args, 0, 16) gives 5 and num(args, 1, 16)
// gives 16.
double num(const Args& args, size_t i, double fallback) {
    auto v = arg(args, i);
    return v.isNull() ? fallback : v.asFloat();
}
// The narrowing goes through the platform's helper; a plain cast from double to int is undefined
// in C++ when the value is out of range.
int whole(double v) { return platform::toInt32(v); }
// Keeps "not given" apart from an empty text: the caller either passes the optional on or picks
// its own default with value_or.
std::optional<std::string> text(const Args& args, size_t i) {
    auto v = arg(args, i);
    if (v.isNull()) return std::nullopt;
    return v.asString();
}

// A flag argument; null takes the constructor's default.
bool flag(const Args& args, size_t i, bool fallback) {
    auto v = arg(args, i);
    return v.isNull() ? fallback : v.asBool();
}
// The fallback makes a round trip through double, which holds 32-bit values exactly. A colour
// above INT_MAX relies on whole wrapping: 0xFFFFFFFF is 4294967295, which becomes -1 as an int and
// 0xFFFFFFFF again as uint32_t.
uint32_t colour(const Args& args, size_t i, uint32_t fallback) { return uint32_t(whole(num(args, i, double(fallback)))); }

// A list of texts; anything but an array gives an empty list.
std::vector<std::string> texts(const Args& args, size_t i) {
    std::vector<std::string> out;
    const auto list = arg(args, i);
    // The array test is part of the loop condition, so size() is asked only of an array and other
    // values leave the loop at once.
    for (std::size_t k = 0; list.isArray() && k < list.size(); ++k) out.push_back(list.at(k).asString());
    return out;
}

// A list of sprites; anything but an array gives an empty list, and other values are left out.
std::vector<std::shared_ptr<VxSprite>> sprites(const Args& args, size_t i) {
    // The result can be shorter than the list, because entries that are not sprites leave no gap:
    // {a, 5, b} gives {a, b}, and b moves from position 2 to 1. Code that pairs these sprites with
    // another list by position must allow for that.
    std::vector<std::shared_ptr<VxSprite>> out;
    const auto list = arg(args, i);
    for (std::size_t k = 0; list.isArray() && k < list.size(); ++k)
        if (auto sprite = list.at(k).objectAs<VxSprite>()) out.push_back(sprite);
    return out;
}

// A point argument (a point read by name), copied: widgets give their points back to the
// pool when destroyed. None for anything else.
VxPoint::Ptr point(const Args& args, size_t i) {
    auto ref = arg(args, i).objectAs<VxPointRef>();
    // Both the reference and the point inside it are tested before its coordinates are read.
    return ref && ref->point ? VxPoint::get(ref->point->x(), ref->point->y()) : nullptr;
}

// A check box image: a sprite to use as it is, a bitmap or an asset id to load; none for anything else.
VxUICheckBox::Image checkImage(const Args& args, size_t i) {
    // The tests run in order and the first match wins: text, then sprite, then bitmap. Text and
    // bitmap are wrapped as an asset, while a sprite is passed on as the same shared object.
    auto v = arg(args, i);
    if (v.isString()) return VxGraphicAsset(v.asString());
    if (auto sprite = v.objectAs<VxSprite>()) return sprite;
    if (auto bitmap = v.objectAs<platform::BitmapData>()) return VxGraphicAsset(bitmap);
    return {};
}

// make is copied into the stored lambda, so it outlives the registration call. The explicit return
// type turns each widget's own pointer type into the common object pointer. The dotted prefix is
// added here, so callers give the bare class name.
template <class F>
void add(const char* name, F make) {
    platform::Factory::addWithArgs(std::string("vx.addons.ui.") + name,
                                   [make](const Args& args) -> std::shared_ptr<platform::Object> { return make(args); });
}

}  // namespace

void registerWidgetClasses() {
    // This runs ahead of the check below because it has its own guard: the property tables get
    // registered even when the factories are already there.
    registerWidgetProperties();
    // One name stands for the whole set, so it needs the full dotted form that add builds. A
    // factory registered under this name beforehand would keep all the others from being added.
    if (platform::Factory::has("vx.addons.ui.VxUIButton")) return;
    add("VxUISprite", [](const Args& a) {
        std::optional<VxGraphicAsset> graphic;
        if (auto id = text(a, 2)) graphic = VxGraphicAsset(*id);
        return VxSprite::create<VxUISprite>(num(a, 0, 0), num(a, 1, 0), graphic);
    });
    add("VxUI9SliceSprite", [](const Args& a) {
        std::optional<VxGraphicAsset> graphic;
        if (auto id = text(a, 2)) graphic = VxGraphicAsset(*id);
        return VxSprite::create<VxUI9SliceSprite>(num(a, 0, 0), num(a, 1, 0), graphic,
                                                  platform::Rectangle{0, 0, num(a, 3, 16), num(a, 4, 16)});
    });
    add("VxUIButton", [](const Args& a) {
        // Position 3 belongs to the click callback and is filled with nullptr, so the flags keep
        // the constructor's positions and start at 4.
        return VxSprite::create<VxUIButton>(num(a, 0, 0), num(a, 1, 0), text(a, 2), nullptr, flag(a, 4, true),
                                            flag(a, 5, false), colour(a, 6, 0xFFFFFFFF));
    });
    add("VxUISpriteButton", [](const Args& a) {
        return VxSprite::create<VxUISpriteButton>(num(a, 0, 0), num(a, 1, 0), arg(a, 2).objectAs<VxSprite>());
    });
    add("VxUITypedButton", [](const Args& a) {
        // The template needs a concrete label type to be created by name; this entry always uses
        // VxSprite. The callback is left to the constructor's default.
        return VxSprite::create<VxUITypedButton<VxSprite>>(num(a, 0, 0), num(a, 1, 0));
    });
    add("VxUIText", [](const Args& a) {
        return VxSprite::create<VxUIText>(num(a, 0, 0), num(a, 1, 0), num(a, 2, 0), text(a, 3), whole(num(a, 4, 8)),
                                          flag(a, 5, true));
    });
    add("VxInputText", [](const Args& a) {
        return VxSprite::create<VxInputText>(num(a, 0, 0), num(a, 1, 0), num(a, 2, 150), text(a, 3),
                                             whole(num(a, 4, 8)), colour(a, 5, 0xFF000000), colour(a, 6, 0xFFFFFFFF),
                                             flag(a, 7, true));
    });
    add("VxUIInputText", [](const Args& a) {
        return VxSprite::create<VxUIInputText>(num(a, 0, 0), num(a, 1, 0), num(a, 2, 150), text(a, 3),
                                               whole(num(a, 4, 8)), colour(a, 5, 0xFF000000), colour(a, 6, 0xFFFFFFFF),
                                               flag(a, 7, true));
    });
    add("VxUINumericStepper", [](const Args& a) {
        // The objects at 8, 9 and 10 are cast to the exact types the constructor takes; a missing
        // one arrives as a null pointer.
        return VxSprite::create<VxUINumericStepper>(num(a, 0, 0), num(a, 1, 0), num(a, 2, 1), num(a, 3, 0),
                                                    num(a, 4, -999), num(a, 5, 999), whole(num(a, 6, 0)),
                                                    whole(num(a, 7, VxUINumericStepper::STACK_HORIZONTAL)),
                                                    arg(a, 8).objectAs<VxText>(),
                                                    arg(a, 9).objectAs<VxUINumericStepper::Button>(),
                                                    arg(a, 10).objectAs<VxUINumericStepper::Button>(), flag(a, 11, false));
    });
    add("VxUICheckBox", [](const Args& a) {
        return VxSprite::create<VxUICheckBox>(num(a, 0, 0), num(a, 1, 0), checkImage(a, 2), checkImage(a, 3),
                                              text(a, 4), whole(num(a, 5, 100)), arg(a, 6));
    });
    add("VxUIRadioGroup", [](const Args& a) {
        // Position 4 is the callback's and is not read, so the numbers go on at 5. The default
        // text at 9 replaces only null; an empty text that was passed in stays empty.
        return VxSprite::create<VxUIRadioGroup>(num(a, 0, 0), num(a, 1, 0), texts(a, 2), texts(a, 3), nullptr,
                                                num(a, 5, 25), whole(num(a, 6, 100)), whole(num(a, 7, 20)),
                                                whole(num(a, 8, 100)), text(a, 9).value_or("<X> more..."), point(a, 10),
                                                point(a, 11), arg(a, 12).objectAs<VxSprite>(),
                                                arg(a, 13).objectAs<VxSprite>());
    });
    add("VxUIGroup", [](const Args& a) { return VxSprite::create<VxUIGroup>(num(a, 0, 0), num(a, 1, 0)); });
    add("VxUIDropDownMenu", [](const Args& a) {
        return VxSprite::create<VxUIDropDownMenu>(num(a, 0, 0), num(a, 1, 0));
    });
    add("VxUIDropDownHeader", [](const Args& a) {
        // Unlike most entries, this one takes no position: argument 0 is a number that defaults to
        // 120, not an x.
        return VxSprite::create<VxUIDropDownHeader>(num(a, 0, 120), arg(a, 1).objectAs<VxSprite>(),
                                                    arg(a, 2).objectAs<VxUIText>(),
                                                    arg(a, 3).objectAs<VxUISpriteButton>());
    });
    add("VxUITabMenu", [](const Args& a) {
        // No spacing and a spacing of 0 are different requests: null leaves the optional empty, 0
        // fills it with zero. The fallback of num is never used here, as null was ruled out just
        // before.
        std::optional<double> spacing;
        if (!arg(a, 5).isNull()) spacing = num(a, 5, 0);
        return VxSprite::create<VxUITabMenu>(arg(a, 0).objectAs<VxSprite>(), sprites(a, 1), arg(a, 2), point(a, 3),
                                             flag(a, 4, false), spacing, texts(a, 6));
    });
    add("VxUIBar", [](const Args& a) {
        // Argument 2 is not read and the constructor gets nullopt for it, but the list must still
        // hold a place for it so that the sizes land at 3 and 4.
        return VxSprite::create<VxUIBar>(num(a, 0, 0), num(a, 1, 0), std::nullopt, whole(num(a, 3, 100)),
                                         whole(num(a, 4, 10)), arg(a, 5).objectRef(), text(a, 6).value_or(""),
                                         num(a, 7, 0), num(a, 8, 100), flag(a, 9, false));
    });
    add("VxUILine", [](const Args& a) {
        // The position is narrowed to whole numbers, so fractions are lost. Only exactly 1 at
        // position 2 gives a vertical line; 0, 2 or a missing value gives a horizontal one.
        return VxSprite::create<VxUILine>(whole(num(a, 0, 0)), whole(num(a, 1, 0)),
                                          num(a, 2, 0) == 1 ? LineAxis::VERTICAL : LineAxis::HORIZONTAL,
                                          num(a, 3, 10), num(a, 4, 1), colour(a, 5, 0xFFFFFFFF));
    });
    add("VxUIRegion", [](const Args& a) {
        return VxSprite::create<VxUIRegion>(num(a, 0, 0), num(a, 1, 0), num(a, 2, 16), num(a, 3, 16));
    });
    add("VxUITileTest", [](const Args& a) {
        return VxSprite::create<VxUITileTest>(num(a, 0, 0), num(a, 1, 0), whole(num(a, 2, 16)), whole(num(a, 3, 16)),
                                              whole(num(a, 4, 1)), whole(num(a, 5, 1)),
                                              colour(a, 6, 0xFF808080), colour(a, 7, 0xFFC4C4C4), flag(a, 8, false));
    });
    add("VxUIList", [](const Args& a) {
        // Entries of argument 2 that are not sprites are dropped before the list sees them, and
        // the points at 8 and 9 are fresh copies, so the caller keeps its own.
        return VxSprite::create<VxUIList>(num(a, 0, 0), num(a, 1, 0), sprites(a, 2), num(a, 3, 0), num(a, 4, 0),
                                          text(a, 5).value_or("<X> more..."),
                                          whole(num(a, 6, VxUIList::STACK_VERTICAL)), num(a, 7, 0), point(a, 8),
                                          point(a, 9), arg(a, 10).objectAs<VxSprite>(), arg(a, 11).objectAs<VxSprite>());
    });
}

}  // namespace vx
