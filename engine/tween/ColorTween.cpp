/*
 * Blends two packed colours by the scale that VxTween's update leaves behind, handling alpha, red,
 * green and blue separately. A sprite, if given, receives the result through its named properties.
 */
#include "engine/tween/ColorTween.h"

#include <algorithm>

#include "engine/camera/VxObject.h"
#include "platform/runtime/Properties.h"

namespace vx {

namespace {
// (e - s) * scale + s, truncated and kept within a channel.
uint32_t blendChannel(uint32_t from, uint32_t to, int shift, double scale) {
    // Held as doubles so a falling channel gives a negative difference instead of wrapping: 200 to
    // 100 at scale 0.5 is 150.
    double s = (from >> shift) & 0xFF;
    double e = (to >> shift) & 0xFF;
    double v = (e - s) * scale + s;
    return v >= 0 ? static_cast<uint32_t>(std::min(v, 255.0)) : 0;  // NaN gives 0
}
}  // namespace

ColorTween& ColorTween::tween(double duration, VxColor fromColor, VxColor toColor, std::shared_ptr<VxObject> sprite) {
    this->duration = duration;
    color = startColor = fromColor;
    endColor = toColor;
    this->sprite = std::move(sprite);
    start();
    return *this;
}

void ColorTween::update(double elapsed) {
    VxTween::update(elapsed);
    uint32_t from = startColor.argb(), to = endColor.argb();
    uint32_t a = blendChannel(from, to, 24, scale);
    uint32_t r = blendChannel(from, to, 16, scale);
    uint32_t g = blendChannel(from, to, 8, scale);
    uint32_t b = blendChannel(from, to, 0, scale);
    color = VxColor(a << 24 | r << 16 | g << 8 | b);
    if (auto target = sprite) {
        // The packed colour is passed as a signed 32-bit value, so opaque red, 0xFFFF0000, arrives
        // as -65536.
        platform::setProperty(*target, "color", static_cast<int>(static_cast<int32_t>(color.argb())));
        // Alpha goes from 0..255 to 0..1, so 51 becomes 0.2.
        platform::setProperty(*target, "alpha", a / 255.0);
    }
}

bool ColorTween::isTweenOf(const platform::Dynamic& object, std::optional<std::string_view> field) const {
    return sprite && object.objectRef() == sprite && (!field || *field == "color");
}

void ColorTween::destroy() {
    VxTween::destroy();
    sprite = nullptr;
}

}  // namespace vx
