/*
 * Converts one packed ARGB value to and from channel, HSB, HSL, CMYK and text forms, and derives
 * new colours from it. Setters end in setChannel(), which clamps a value and replaces one byte;
 * hue-based ones get there through setHSChromaMatch() and setRGBFloat(). Only the four bytes are
 * stored, so hue, saturation and the other scales are worked out again on each read, and a value
 * set on such a scale can read back slightly different after rounding. Factories fill a fresh
 * colour through the matching setter, and harmonies leave the original as it was.
 */
#include "engine/math/VxColor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/math/VxMath.h"
#include "engine/util/AsciiCase.h"
#include "platform/runtime/IntMath.h"
#include "platform/runtime/NumberText.h"
#include "platform/runtime/Regex.h"
#include "platform/runtime/StringTrim.h"

namespace vx {

using platform::toInt32;

namespace {
// Halves go up, also below zero: 127.5 gives 128 and -0.5 gives 0.
int roundToInt(double v) { return toInt32(std::floor(v + 0.5)); }
}  // namespace

const std::map<std::string, VxColor>& VxColor::colorLookup() {
    static const std::map<std::string, VxColor> lookup = {
        {"TRANSPARENT", TRANSPARENT}, {"WHITE", WHITE}, {"GRAY", GRAY},     {"BLACK", BLACK},
        {"GREEN", GREEN},             {"LIME", LIME},   {"YELLOW", YELLOW}, {"ORANGE", ORANGE},
        {"RED", RED},                 {"PURPLE", PURPLE}, {"BLUE", BLUE},   {"BROWN", BROWN},
        {"PINK", PINK},               {"MAGENTA", MAGENTA}, {"CYAN", CYAN},
    };
    return lookup;
}

int VxColor::floatToChannel(double v) { return boundChannel(roundToInt(v * 255)); }

void VxColor::setChannel(int shift, int value) {
    // The target byte is emptied before the new one is merged in. The clamp keeps a large value
    // from spilling into the next channel: 300 at shift 8 stores 0xFF in the green byte and leaves
    // red alone.
    uint32_t v = argb() & ~(0xFFu << shift);
    value_ = static_cast<int32_t>(v | (static_cast<uint32_t>(boundChannel(value)) << shift));
}

VxColor VxColor::fromRGB(int red, int green, int blue, int alpha) {
    VxColor c;
    c.setRGB(red, green, blue, alpha);
    return c;
}

VxColor VxColor::fromRGBFloat(double red, double green, double blue, double alpha) {
    VxColor c;
    c.setRGBFloat(red, green, blue, alpha);
    return c;
}

VxColor VxColor::fromCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    VxColor c;
    c.setCMYK(cyan, magenta, yellow, black, alpha);
    return c;
}

VxColor VxColor::fromHSB(double hue, double saturation, double brightness, double alpha) {
    VxColor c;
    c.setHSB(hue, saturation, brightness, alpha);
    return c;
}

VxColor VxColor::fromHSL(double hue, double saturation, double lightness, double alpha) {
    VxColor c;
    c.setHSL(hue, saturation, lightness, alpha);
    return c;
}

const platform::Regex& VxColor::COLOR_REGEX() {
    // Three or four pairs of digits mean exactly 6 or 8 digits; the anchors reject anything
    // longer, shorter or without a prefix.
    static const platform::Regex regex("^(0x|#)(([A-F0-9]{2}){3,4})$", platform::Regex::IgnoreCase);
    return regex;
}

std::optional<VxColor> VxColor::fromString(std::string_view str) {
    std::string text = platform::trim(str);
    if (auto m = COLOR_REGEX().search(text)) {
        std::string digits = m->group(2);
        // The pattern admits only hex digits and at most eight of them, so the conversion cannot
        // fail and the result fits 32 bits.
        VxColor c(static_cast<uint32_t>(std::stoul(digits, nullptr, 16)));
        // Six digits leave the top byte zero, which would be fully transparent: "#FF8000" parses
        // as 0x00FF8000 and becomes 0xFFFF8000 here.
        if (digits.size() == 6) c.set_alpha(255);
        return c;
    }
    // The names are stored in upper case.
    auto named = colorLookup().find(toUpperAscii(text));
    if (named != colorLookup().end()) return named->second;
    return std::nullopt;
}

std::vector<VxColor> VxColor::getHSBColorWheel(int alpha) {
    std::vector<VxColor> wheel;
    wheel.reserve(360);
    for (int i = 0; i < 360; ++i) {
        // The index in the result is the hue in degrees, so entry 120 is pure green.
        VxColor c = fromHSB(i, 1, 1);
        c.set_alpha(alpha);
        wheel.push_back(c);
    }
    return wheel;
}

VxColor VxColor::interpolate(VxColor color1, VxColor color2, double factor) {
    // The factor is not limited here: from 100 to 200, 0.25 gives 125, while 2 gives 300, which
    // fromRGB() then clamps to 255.
    auto mix = [factor](int c1, int c2) { return toInt32((c2 - c1) * factor + c1); };
    return fromRGB(mix(color1.get_red(), color2.get_red()), mix(color1.get_green(), color2.get_green()),
                   mix(color1.get_blue(), color2.get_blue()), mix(color1.get_alpha(), color2.get_alpha()));
}

std::vector<VxColor> VxColor::gradient(VxColor color1, VxColor color2, int steps,
                                       const std::function<double(double)>& ease) {
    std::vector<VxColor> out;
    // Both end colours are included: five steps use 0, 0.25, 0.5, 0.75 and 1. A count of zero or
    // less gives an empty list.
    for (int i = 0; i < steps; ++i) {
        // A single step is the first colour rather than 0/0.
        double t = steps > 1 ? double(i) / double(steps - 1) : 0;
        out.push_back(interpolate(color1, color2, ease ? ease(t) : t));
    }
    return out;
}

VxColor VxColor::multiply(VxColor lhs, VxColor rhs) {
    // Channels are multiplied as fractions, so white changes nothing and black gives black: 128
    // with 128 is about 0.252 * 255, stored as 64. Alpha is not multiplied; the result is opaque
    // through fromRGB()'s default.
    auto mul = [](int a, int b) { return roundToInt((a / 255.0) * (b / 255.0) * 255); };
    return fromRGB(mul(lhs.get_red(), rhs.get_red()), mul(lhs.get_green(), rhs.get_green()),
                   mul(lhs.get_blue(), rhs.get_blue()));
}

VxColor VxColor::add(VxColor lhs, VxColor rhs) {
    // Sums above 255 are clamped channel by channel, so 200 + 100 gives 255. The alphas of both
    // inputs are dropped and the result is opaque.
    return fromRGB(lhs.get_red() + rhs.get_red(), lhs.get_green() + rhs.get_green(), lhs.get_blue() + rhs.get_blue());
}

VxColor VxColor::subtract(VxColor lhs, VxColor rhs) {
    // Differences below zero are clamped to 0. Alpha is not subtracted, since two opaque colours
    // would then give a transparent one.
    return fromRGB(lhs.get_red() - rhs.get_red(), lhs.get_green() - rhs.get_green(), lhs.get_blue() - rhs.get_blue());
}

int VxColor::set_red(int value) {
    setChannel(16, value);
    return value;
}
int VxColor::set_green(int value) {
    setChannel(8, value);
    return value;
}
int VxColor::set_blue(int value) {
    setChannel(0, value);
    return value;
}
int VxColor::set_alpha(int value) {
    setChannel(24, value);
    return value;
}

double VxColor::set_redFloat(double value) {
    setChannel(16, floatToChannel(value));
    return value;
}
double VxColor::set_greenFloat(double value) {
    setChannel(8, floatToChannel(value));
    return value;
}
double VxColor::set_blueFloat(double value) {
    setChannel(0, floatToChannel(value));
    return value;
}
double VxColor::set_alphaFloat(double value) {
    setChannel(24, floatToChannel(value));
    return value;
}

double VxColor::maxColor() const { return std::max({get_redFloat(), get_greenFloat(), get_blueFloat()}); }
double VxColor::minColor() const { return std::min({get_redFloat(), get_greenFloat(), get_blueFloat()}); }

double VxColor::get_hue() const {
    // The channels are treated as three directions 120 degrees apart, and the hue is the angle of
    // their sum. Pure blue gives atan2(-sqrt(3), -1), which is -120 degrees and is returned as
    // 240.
    double h = std::atan2(std::sqrt(3.0) * (get_greenFloat() - get_blueFloat()),
                          2 * get_redFloat() - get_greenFloat() - get_blueFloat());
    // Greys have both arguments zero and so come out as hue 0, the same as pure red.
    if (h == 0) return 0;
    double degrees = 180 / M_PI * h;
    return degrees < 0 ? degrees + 360 : degrees;
}
double VxColor::get_brightness() const { return maxColor(); }
// The spread is taken relative to the largest channel: (200, 100, 50) gives (200 - 50) / 200 =
// 0.75.
double VxColor::get_saturation() const { return (maxColor() - minColor()) / get_brightness(); }
double VxColor::get_lightness() const { return (maxColor() + minColor()) / 2; }
double VxColor::get_black() const { return 1 - get_brightness(); }
// Black is 1 minus the largest channel, so this equals (largest - red) / largest. For (200, 100,
// 50), cyan is 0, magenta 0.5 and yellow 0.75.
double VxColor::get_cyan() const { return (1 - get_redFloat() - get_black()) / get_brightness(); }
double VxColor::get_magenta() const { return (1 - get_greenFloat() - get_black()) / get_brightness(); }
double VxColor::get_yellow() const { return (1 - get_blueFloat() - get_black()) / get_brightness(); }

double VxColor::set_hue(double value) {
    // The other parts are read from the current bytes before the colour is rewritten. Each such
    // edit rounds to whole channels, so a long series of small edits can drift.
    setHSB(value, get_saturation(), get_brightness(), get_alphaFloat());
    return value;
}
double VxColor::set_saturation(double value) {
    setHSB(get_hue(), value, get_brightness(), get_alphaFloat());
    return value;
}
double VxColor::set_brightness(double value) {
    setHSB(get_hue(), get_saturation(), value, get_alphaFloat());
    return value;
}
double VxColor::set_lightness(double value) {
    setHSL(get_hue(), get_saturation(), value, get_alphaFloat());
    return value;
}
double VxColor::set_cyan(double value) {
    setCMYK(value, get_magenta(), get_yellow(), get_black(), get_alphaFloat());
    return value;
}
double VxColor::set_magenta(double value) {
    setCMYK(get_cyan(), value, get_yellow(), get_black(), get_alphaFloat());
    return value;
}
double VxColor::set_yellow(double value) {
    setCMYK(get_cyan(), get_magenta(), value, get_black(), get_alphaFloat());
    return value;
}
double VxColor::set_black(double value) {
    setCMYK(get_cyan(), get_magenta(), get_yellow(), value, get_alphaFloat());
    return value;
}

VxColor VxColor::setRGB(int red, int green, int blue, int alpha) {
    set_red(red);
    set_green(green);
    set_blue(blue);
    set_alpha(alpha);
    // The object itself is changed, and the returned value is a copy; further setters called on
    // that copy do not reach this colour.
    return *this;
}

VxColor VxColor::setRGBFloat(double red, double green, double blue, double alpha) {
    set_redFloat(red);
    set_greenFloat(green);
    set_blueFloat(blue);
    set_alphaFloat(alpha);
    return *this;
}

VxColor VxColor::setCMYK(double cyan, double magenta, double yellow, double black, double alpha) {
    // Black scales down what each ink leaves: cyan 0 with black 0.25 gives red 0.75, stored as
    // 191.
    return setRGBFloat((1 - cyan) * (1 - black), (1 - magenta) * (1 - black), (1 - yellow) * (1 - black), alpha);
}

VxColor VxColor::setHSB(double hue, double saturation, double brightness, double alpha) {
    // Brightness is the largest channel and brightness - chroma the smallest. Saturation 0.5 at
    // brightness 0.8 gives a chroma of 0.4, so the channels run from 0.4 to 0.8.
    double chroma = saturation * brightness;
    return setHSChromaMatch(hue, saturation, chroma, brightness - chroma, alpha);
}

VxColor VxColor::setHSL(double hue, double saturation, double lightness, double alpha) {
    // The possible chroma peaks at lightness 0.5 and falls to zero at 0 and 1. Lightness 0.75 with
    // saturation 1 gives a chroma of 0.5 and a match of 0.5, so the channels run from 0.5 to 1.
    double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
    return setHSChromaMatch(hue, saturation, chroma, lightness - chroma / 2, alpha);
}

VxColor VxColor::setHSChromaMatch(double hue, double, double chroma, double match, double alpha) {
    // The hue is counted in sixths of the circle, and 450 acts as 90. Hue 90 gives 1.5, so mid is
    // half the chroma plus match; with chroma 1 and match 0 the colour is (128, 255, 0).
    double hueD = std::fmod(hue, 360) / 60;
    double mid = chroma * (1 - std::fabs(std::fmod(hueD, 2) - 1)) + match;
    double top = chroma + match;
    // In each sector one channel is at the top, one at the bottom and one in between; the sector
    // decides which is which.
    switch (toInt32(hueD)) {
        case 0: return setRGBFloat(top, mid, match, alpha);
        case 1: return setRGBFloat(mid, top, match, alpha);
        case 2: return setRGBFloat(match, top, mid, alpha);
        case 3: return setRGBFloat(match, mid, top, alpha);
        case 4: return setRGBFloat(mid, match, top, alpha);
        case 5: return setRGBFloat(top, match, mid, alpha);
        // A sector outside 0 to 5, as from hue -90, leaves the whole colour unchanged, alpha
        // included.
        default: return *this;
    }
}

VxColor VxColor::getInverted() const {
    VxColor c = *this;
    c.setRGB(255 - get_red(), 255 - get_green(), 255 - get_blue(), get_alpha());
    return c;
}

VxColor VxColor::getDarkened(double factor) const {
    // The clamp keeps the new lightness between zero and the current one; a factor of 0.2 takes
    // 0.5 to 0.4.
    factor = VxMath::bound(factor, 0, 1);
    VxColor c = *this;
    c.set_lightness(c.get_lightness() * (1 - factor));
    return c;
}

VxColor VxColor::getLightened(double factor) const {
    factor = VxMath::bound(factor, 0, 1);
    VxColor c = *this;
    // The factor is the share of the distance to full lightness: from 0.4, a factor of 0.5 asks
    // for 0.4 + 0.6 * 0.5 = 0.7.
    c.set_lightness(c.get_lightness() + (1 - c.get_lightness()) * factor);
    return c;
}

VxColor VxColor::getComplementHarmony() const {
    return fromHSB(VxMath::wrap(toInt32(get_hue()) + 180, 0, 350), get_saturation(), get_brightness(),
                   get_alphaFloat());
}

ColorHarmony VxColor::getAnalogousHarmony(int threshold) const {
    int h = toInt32(get_hue());
    // The order fills original, warmer, colder: hue 100 with threshold 30 puts 70 in warmer and
    // 130 in colder.
    return {*this, fromHSB(VxMath::wrap(h - threshold, 0, 350), get_saturation(), get_brightness(), get_alphaFloat()),
            fromHSB(VxMath::wrap(h + threshold, 0, 350), get_saturation(), get_brightness(), get_alphaFloat())};
}

ColorHarmony VxColor::getSplitComplementHarmony(int threshold) const {
    // The two companions lie around the opposite hue, not around this one: hue 40 has its opposite
    // at 220 and, with threshold 30, gives 190 and 250.
    int opposite = VxMath::wrap(toInt32(get_hue()) + 180, 0, 350);
    return {*this,
            fromHSB(VxMath::wrap(opposite - threshold, 0, 350), get_saturation(), get_brightness(), get_alphaFloat()),
            fromHSB(VxMath::wrap(opposite + threshold, 0, 350), get_saturation(), get_brightness(), get_alphaFloat())};
}

TriadicColorHarmony VxColor::getTriadicHarmony() const {
    VxColor second =
        fromHSB(VxMath::wrap(toInt32(get_hue()) + 120, 0, 359), get_saturation(), get_brightness(), get_alphaFloat());
    // The third hue is stepped from the second colour as stored, so any channel rounding there
    // carries over into it.
    VxColor third = fromHSB(VxMath::wrap(toInt32(second.get_hue()) + 120, 0, 359), get_saturation(), get_brightness(),
                            get_alphaFloat());
    return {*this, second, third};
}

std::string VxColor::toHexString(bool withAlpha, bool prefix) const {
    char buf[16];
    if (withAlpha)
        std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", get_alpha(), get_red(), get_green(), get_blue());
    else
        std::snprintf(buf, sizeof buf, "%02X%02X%02X", get_red(), get_green(), get_blue());
    // With the prefix, fromString() can read the text back; without it the digits match neither
    // the pattern nor a name.
    return (prefix ? "0x" : "") + std::string(buf);
}

// Alpha is lost here, so a translucent colour read back from this text is opaque.
std::string VxColor::toWebString() const { return "#" + toHexString(false, false); }

std::string VxColor::getColorInfo() const {
    auto num = [](double v) { return platform::numberText(VxMath::roundDecimal(v, 2)); };
    return toHexString() + "\nAlpha: " + std::to_string(get_alpha()) + " Red: " + std::to_string(get_red()) +
           " Green: " + std::to_string(get_green()) + " Blue: " + std::to_string(get_blue()) +
           "\nHue: " + num(get_hue()) + " Saturation: " + num(get_saturation()) +
           " Brightness: " + num(get_brightness()) + " Lightness: " + num(get_lightness());
}

}  // namespace vx
