#pragma once
#include <cstdint>

namespace platform {

// Per-channel colour transform: c' = clamp(c * multiplier + offset). Offsets are on the 0..255 scale.
struct ColorTransform {
    double redMultiplier = 1, greenMultiplier = 1, blueMultiplier = 1, alphaMultiplier = 1;
    double redOffset = 0, greenOffset = 0, blueOffset = 0, alphaOffset = 0;

    bool isIdentity() const {
        return redMultiplier == 1 && greenMultiplier == 1 && blueMultiplier == 1 && alphaMultiplier == 1 &&
               redOffset == 0 && greenOffset == 0 && blueOffset == 0 && alphaOffset == 0;
    }
    bool hasRGBMultiplier() const { return redMultiplier != 1 || greenMultiplier != 1 || blueMultiplier != 1; }
    bool hasRGBAOffset() const { return redOffset != 0 || greenOffset != 0 || blueOffset != 0 || alphaOffset != 0; }

    // The combined transform: apply `inner` first, then this.
    void concat(const ColorTransform& inner) {
        redOffset += redMultiplier * inner.redOffset;
        greenOffset += greenMultiplier * inner.greenOffset;
        blueOffset += blueMultiplier * inner.blueOffset;
        alphaOffset += alphaMultiplier * inner.alphaOffset;
        redMultiplier *= inner.redMultiplier;
        greenMultiplier *= inner.greenMultiplier;
        blueMultiplier *= inner.blueMultiplier;
        alphaMultiplier *= inner.alphaMultiplier;
    }
    // Sets the RGB offsets from a 0xRRGGBB colour and the multipliers to 0.
    void setColor(uint32_t rgb) {
        redMultiplier = greenMultiplier = blueMultiplier = 0;
        redOffset = (rgb >> 16) & 0xFF;
        greenOffset = (rgb >> 8) & 0xFF;
        blueOffset = rgb & 0xFF;
    }
    bool operator==(const ColorTransform&) const = default;
};

}  // namespace platform
