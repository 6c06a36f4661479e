#pragma once

namespace vx {

// Registers VxText for by-name access once ("text", "size", "font", "borderSize", ...),
// on top of the sprite's properties. Later calls do nothing.
void registerTextClass();

}  // namespace vx
