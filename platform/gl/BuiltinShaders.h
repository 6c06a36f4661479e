#pragma once

namespace platform {

// Textured drawing of bitmaps, text, bitmap-filled triangles and rasterised
// vectors: samples `bitmap`, applies the owner's alpha and colour transform.
extern const char* const kTexturedVertexSource;
extern const char* const kTexturedFragmentSource;

// Flat premultiplied `color`, used for solid rectangles and stencil masks.
extern const char* const kSolidVertexSource;
extern const char* const kSolidFragmentSource;

}  // namespace platform
