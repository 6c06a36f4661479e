#pragma once
#include <string_view>

#include "tools/assetgen/common/Raster.h"

namespace platform {
class FontFace;
}

namespace assetgen {

// The system fonts the drawings letter with (DejaVu, from the setup's font package).
// SansNarrow: the condensed cut of SansBold, for lettering that must fit long lines.
enum class Typeface { SansBold, MonoBold, SansNarrow };
platform::FontFace& typeface(Typeface face);

// The coverage of a line of text (ASCII) at `size` pixels, tightly cropped to the ink
// box of the line's full ascent and descent, with `pad` empty pixels around it.
Mask textMask(Typeface face, std::string_view text, double size, int pad = 0);

// Lettering with a dark outline: `outline` pixels of `edge` around a fill that runs
// from `top` to `bottom`. The result is cropped to the outline.
Image outlinedText(Typeface face, std::string_view text, double size, uint32_t top, uint32_t bottom, int outline,
                   uint32_t edge = 0x000000);

}  // namespace assetgen
