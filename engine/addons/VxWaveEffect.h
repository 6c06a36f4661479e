#pragma once
#include <cstdint>
#include <string_view>

#include "engine/addons/IVxEffect.h"

namespace vx {

enum class VxWaveMode { ALL, START, END };
enum class VxWaveDirection { HORIZONTAL, VERTICAL };

// By constructor name; throws "Invalid enum constructor for <enum>: <name>" for an unknown
// name and "Invalid enum arg count for <enum>: expected 0, got <n>" for arguments.
VxWaveMode waveModeFromName(std::string_view name, int argCount = 0);
VxWaveDirection waveDirectionFromName(std::string_view name, int argCount = 0);

// Shifts every row (HORIZONTAL) or column (VERTICAL) of a picture sideways by a sine
// wave that moves with time, in the whole picture or fading out towards `center`
// (START) or in from it (END); odd lines may run out of phase. The picture grows by
// `strength` on both sides along the shift.
class VxWaveEffect : public IVxEffect {
public:
    explicit VxWaveEffect(VxWaveMode mode = VxWaveMode::ALL, int32_t strength = 10, double center = 0.5,
                          double speed = 3, int32_t wavelength = 5,
                          VxWaveDirection direction = VxWaveDirection::HORIZONTAL, double interlaceOffset = 0);

    VxWaveMode mode;
    double speed;
    double center;
    VxWaveDirection direction;
    // Lines per radian of phase; 0 gives every line the same phase.
    int32_t wavelength;
    int32_t strength;

    double get_interlaceOffset() const { return _interlaceOffset; }
    // Clamped to 0..1.
    double set_interlaceOffset(double value);

    void update(double elapsed) override;
    BitmapPtr apply(BitmapPtr bitmap) override;
    // The wave value of a line at the current time, without the amplitude.
    double calculateOffset(double linePosition) const;
    void destroy() override;

private:
    // Amplitude of line p of `length` lines; `size` becomes the lines copied in one piece.
    double amplitudeAt(int p, int length, int& size) const;

    double _interlaceOffset = 0;
    double _time = 0;
    BitmapPtr _pixels;
};

}  // namespace vx
