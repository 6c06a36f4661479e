/*
 * Declares a small colour value that is passed and returned by copy, together with the harmony
 * groups built from it and a set of named constants. The integer channels are the real data: float
 * channels are those bytes divided by 255, and the other scales are calculated from the float
 * channels. Factories and deriving methods return new colours, whereas the set methods change the
 * object they are called on.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
// The forward declaration is enough because the class only returns a reference to it, which spares
// users of this header the regex include.
class Regex;
}

namespace vx {

// The groups hold colours by value and so need the finished class; until then their names are
// enough for return types.
struct ColorHarmony;
struct TriadicColorHarmony;

// A 32-bit ARGB colour (0xAARRGGBB) held as a signed Int. Setters replace the value
// and return what they were given.
class VxColor {
public:
    // A default colour is 0, the same as TRANSPARENT.
    constexpr VxColor() = default;
    // Both integer constructors are implicit and keep the bits, so 0xFF000000u and the equal
    // signed value, which is negative, make the same colour.
    constexpr VxColor(uint32_t argb) : value_(static_cast<int32_t>(argb)) {}
    constexpr VxColor(int32_t value) : value_(value) {}

    // The class is still incomplete here, so the constants are only declared; their constexpr
    // definitions follow below it.
    static const VxColor TRANSPARENT, WHITE, GRAY, BLACK, GREEN, LIME, YELLOW, ORANGE, RED, PURPLE, BLUE, BROWN, PINK,
        MAGENTA, CYAN;
    // The fifteen names above, upper case, to their colours.
    static const std::map<std::string, VxColor>& colorLookup();
    // "^(0x|#)(([A-F0-9]{2}){3,4})$", case-insensitive; group 2 holds the digits.
    static const platform::Regex& COLOR_REGEX();

    // Channel getters shift this unsigned form, so an alpha of 0x80 or more brings in no sign
    // bits.
    constexpr uint32_t argb() const { return static_cast<uint32_t>(value_); }
    // All 32 bits count, so 0x00FF0000 and 0xFFFF0000 differ although both are red.
    constexpr bool operator==(const VxColor&) const = default;

    static int boundChannel(int value) { return value < 0 ? 0 : value > 255 ? 255 : value; }

    static VxColor fromRGB(int red, int green, int blue, int alpha = 255);
    static VxColor fromRGBFloat(double red, double green, double blue, double alpha = 1);
    static VxColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    static VxColor fromHSB(double hue, double saturation, double brightness, double alpha = 1);
    static VxColor fromHSL(double hue, double saturation, double lightness, double alpha = 1);
    // "0xRRGGBB", "#AARRGGBB" (6 or 8 hex digits, any case) or a colour name; none otherwise.
    static std::optional<VxColor> fromString(std::string_view str);
    static std::vector<VxColor> getHSBColorWheel(int alpha = 255);

    static VxColor interpolate(VxColor color1, VxColor color2, double factor = 0.5);
    static std::vector<VxColor> gradient(VxColor color1, VxColor color2, int steps,
                                         const std::function<double(double)>& ease = nullptr);
    static VxColor multiply(VxColor lhs, VxColor rhs);
    static VxColor add(VxColor lhs, VxColor rhs);
    static VxColor subtract(VxColor lhs, VxColor rhs);

    int get_red() const { return (argb() >> 16) & 0xFF; }
    int get_green() const { return (argb() >> 8) & 0xFF; }
    int get_blue() const { return argb() & 0xFF; }
    int get_alpha() const { return (argb() >> 24) & 0xFF; }
    int set_red(int value);
    int set_green(int value);
    int set_blue(int value);
    int set_alpha(int value);

    double get_redFloat() const { return get_red() / 255.0; }
    double get_greenFloat() const { return get_green() / 255.0; }
    double get_blueFloat() const { return get_blue() / 255.0; }
    double get_alphaFloat() const { return get_alpha() / 255.0; }
    double set_redFloat(double value);
    double set_greenFloat(double value);
    double set_blueFloat(double value);
    double set_alphaFloat(double value);

    double get_hue() const;
    double get_saturation() const;
    double get_brightness() const;
    double get_lightness() const;
    double get_cyan() const;
    double get_magenta() const;
    double get_yellow() const;
    double get_black() const;
    double set_hue(double value);
    double set_saturation(double value);
    double set_brightness(double value);
    double set_lightness(double value);
    double set_cyan(double value);
    double set_magenta(double value);
    double set_yellow(double value);
    double set_black(double value);

    double maxColor() const;
    double minColor() const;

    VxColor setRGB(int red, int green, int blue, int alpha = 255);
    VxColor setRGBFloat(double red, double green, double blue, double alpha = 1);
    VxColor setCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1);
    // Unlike the matching factory, this has no default alpha, so the caller has to choose between
    // keeping and replacing it.
    VxColor setHSB(double hue, double saturation, double brightness, double alpha);
    VxColor setHSL(double hue, double saturation, double lightness, double alpha);
    // `saturation` is unused; hue, chroma and match give the channels.
    VxColor setHSChromaMatch(double hue, double saturation, double chroma, double match, double alpha);

    VxColor getInverted() const;
    VxColor getDarkened(double factor = 0.2) const;
    VxColor getLightened(double factor = 0.2) const;
    // Alpha becomes 0 rather than 255: 0xFF8B4513 turns into 0x008B4513, which suits 24-bit values
    // but is transparent if used as ARGB.
    VxColor to24Bit() const { return VxColor(argb() & 0x00FFFFFFu); }

    VxColor getComplementHarmony() const;
    ColorHarmony getAnalogousHarmony(int threshold = 30) const;
    ColorHarmony getSplitComplementHarmony(int threshold = 30) const;
    TriadicColorHarmony getTriadicHarmony() const;

    std::string toHexString(bool alpha = true, bool prefix = true) const;
    std::string toWebString() const;
    std::string getColorInfo() const;

    // A 0..1 channel as 0..255: rounded, clamped, NaN as 0.
    static int floatToChannel(double v);

private:
    // The shift is the bit position of the channel: 24 for alpha, 16 for red, 8 for green and 0
    // for blue.
    void setChannel(int shift, int value);

    int32_t value_ = 0;
};

// Filled by position in the harmony methods, so reordering the fields would swap the results.
struct ColorHarmony {
    VxColor original, warmer, colder;
};
struct TriadicColorHarmony {
    VxColor color1, color2, color3;
};

// Being inline, these definitions may appear in many translation units. The u suffix selects the
// uint32_t constructor.
inline constexpr VxColor VxColor::TRANSPARENT{0x00000000u};
inline constexpr VxColor VxColor::WHITE{0xFFFFFFFFu};
inline constexpr VxColor VxColor::GRAY{0xFF808080u};
inline constexpr VxColor VxColor::BLACK{0xFF000000u};
// Green at half strength (0x80); LIME is the one with the full green channel.
inline constexpr VxColor VxColor::GREEN{0xFF008000u};
inline constexpr VxColor VxColor::LIME{0xFF00FF00u};
inline constexpr VxColor VxColor::YELLOW{0xFFFFFF00u};
inline constexpr VxColor VxColor::ORANGE{0xFFFFA500u};
inline constexpr VxColor VxColor::RED{0xFFFF0000u};
inline constexpr VxColor VxColor::PURPLE{0xFF800080u};
inline constexpr VxColor VxColor::BLUE{0xFF0000FFu};
inline constexpr VxColor VxColor::BROWN{0xFF8B4513u};
inline constexpr VxColor VxColor::PINK{0xFFFFC0CBu};
inline constexpr VxColor VxColor::MAGENTA{0xFFFF00FFu};
inline constexpr VxColor VxColor::CYAN{0xFF00FFFFu};

}  // namespace vx
