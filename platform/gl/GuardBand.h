#pragma once
#include <string_view>

namespace platform {

// A frame drawn through a viewport a power of two larger than itself, centred on it,
// with every position scaled down by the same factor: a triangle over the frame's edge
// then lies inside the viewport and is cut by the scissor at the frame's pixels, instead
// of by the driver's clipper (the software driver's slow path, and cut pieces whose
// colours interpolate a level apart here and there). The scaling is exact, so a triangle
// inside the frame lands on the same pixels as through the frame's own viewport.

// Whether a vertex source places its vertices through openfl_Matrix alone: its one
// mention of gl_Position is "gl_Position = openfl_Matrix * openfl_Position;" and
// openfl_Matrix appears only there and in its declaration. Only such programs are
// drawn through the larger viewport; any other use of either would see the scaling. The
// text is read as it stands, comments too, so a doubtful source keeps the frame's own.
bool placesThroughMatrix(std::string_view vertexSource);

// The largest of 4, 2 and 1 whose multiple of width x height fits a viewport of at
// most maxWidth x maxHeight; 1 for odd sides.
int guardFactor(int width, int height, int maxWidth, int maxHeight);

}  // namespace platform
