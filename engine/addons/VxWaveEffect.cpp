/*
 * Bends a picture into a wave by copying it line by line into a larger scratch bitmap. update
 * moves the phase on by elapsed * speed; apply asks amplitudeAt how far line p may swing and
 * calculateOffset where the sine stands there. Adding strength centres the swing between the
 * margins, and offset takes the negative margin to make up for the growth. The bitmap handed to
 * apply is disposed, and the caller gets a clone of the scratch.
 */
#include "engine/addons/VxWaveEffect.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/math/VxMath.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/runtime/IntMath.h"

namespace vx {
namespace {

template <class E, std::size_t N>
E enumFromName(const char* enumName, const char* const (&names)[N], std::string_view name, int argCount) {
    // The position in the list becomes the enum value, so the names must stand in the order of the
    // enumerators.
    for (std::size_t i = 0; i < N; ++i)
        if (name == names[i]) {
            if (argCount != 0)
                throw std::runtime_error(std::string("Invalid enum arg count for ") + enumName + ": expected 0, got " +
                                         std::to_string(argCount));
            return static_cast<E>(i);
        }
    throw std::runtime_error(std::string("Invalid enum constructor for ") + enumName + ": " + std::string(name));
}

}  // namespace

VxWaveMode waveModeFromName(std::string_view name, int argCount) {
    static const char* const names[] = {"ALL", "START", "END"};
    return enumFromName<VxWaveMode>("VxWaveMode", names, name, argCount);
}

VxWaveDirection waveDirectionFromName(std::string_view name, int argCount) {
    static const char* const names[] = {"HORIZONTAL", "VERTICAL"};
    return enumFromName<VxWaveDirection>("VxWaveDirection", names, name, argCount);
}

VxWaveEffect::VxWaveEffect(VxWaveMode mode, int32_t strength, double center, double speed, int32_t wavelength,
                           VxWaveDirection direction, double interlaceOffset)
    : mode(mode), speed(speed), center(center), direction(direction), wavelength(wavelength), strength(strength) {
    set_interlaceOffset(interlaceOffset);
    offset = VxPoint::get(0, 0);
}

double VxWaveEffect::set_interlaceOffset(double value) {
    return _interlaceOffset = value < 0 ? 0 : (value > 1 ? 1 : value);
}

void VxWaveEffect::update(double elapsed) { _time += elapsed * speed; }

double VxWaveEffect::calculateOffset(double p) const {
    const bool odd = platform::toInt32(p) % 2 != 0;
    // Odd lines are shifted by a part of a turn, 0.5 giving half a turn; 0 and 1 are whole turns
    // and change nothing.
    const double k = odd && _interlaceOffset != 0 && _interlaceOffset != 1 ? 2 * M_PI * _interlaceOffset : 0;
    // A wavelength of 0 gives a flat phase: p / 0 would feed NaN into every line's offset.
    const double line = wavelength != 0 ? p / wavelength : 0;
    return VxMath::fastSin(line + _time + k);
}

double VxWaveEffect::amplitudeAt(int p, int length, int& size) const {
    const double limit = center * length;
    switch (mode) {
        case VxWaveMode::ALL:
            return strength;
        case VxWaveMode::START:
            // A limit of 0 (center 0) leaves no wave at all.
            if (p > limit || limit <= 0) {
                // The rest of the picture stands still and is copied in one piece, which ends the
                // loop in apply.
                size = length - p;
                return 0;
            }
            return (1 - p / limit) * strength;
        case VxWaveMode::END:
            if (p < limit) {
                // At least one line, or the loop in apply would not move on; a limit of 12.5 gives
                // 13 lines.
                size = std::max(1, platform::toInt32(std::ceil(limit)));
                return 0;
            }
            // With center 1 the branch above takes the lines, so the divisor is not 0 here.
            return (1 - (1 - double(p) / length) / (1 - center)) * strength;
    }
    return 0;
}

VxWaveEffect::BitmapPtr VxWaveEffect::apply(BitmapPtr bitmap) {
    if (!bitmap) return nullptr;
    const bool horizontal = direction == VxWaveDirection::HORIZONTAL;
    const int h = horizontal ? strength : 0, v = horizontal ? 0 : strength;
    if (offset) offset->set(-h, -v);
    const int w = bitmap->width(), ht = bitmap->height();
    if (!_pixels || _pixels->width() < w + 2 * h || _pixels->height() < ht + 2 * v) {
        if (_pixels) _pixels->dispose();
        _pixels = platform::BitmapData::create(w + 2 * h, ht + 2 * v, true, 0);
    } else {
        // The kept bitmap still holds the last wave, which would show through without clearing.
        _pixels->fillRect(_pixels->rect(), 0);
    }
    const int length = horizontal ? ht : w;
    for (int p = 0; p < length;) {
        int size = 1;
        const double amplitude = amplitudeAt(p, length, size);
        const double shift = calculateOffset(p) * amplitude + strength;
        if (horizontal)
            _pixels->copyPixels(*bitmap, platform::Rectangle(0, p, w, size), platform::Point(shift, p));
        else
            _pixels->copyPixels(*bitmap, platform::Rectangle(p, 0, size, ht), platform::Point(p, shift));
        p += size;
    }
    bitmap->dispose();
    // A clone, because the next call clears and redraws _pixels.
    return _pixels->clone();
}

void VxWaveEffect::destroy() {
    if (offset) offset->put();
    offset = nullptr;
    if (_pixels) _pixels->dispose();
    _pixels = nullptr;
}

}  // namespace vx
