#pragma once
#include <cstdint>
#include <memory>

namespace vx {

class VxCamera;
class VxSprite;

// A sprite of one colour covering (x, y, width, height): a few pixels of that colour,
// shared by every panel of the colour, scaled up, so a full-screen fade costs no
// full-screen bitmap. Its hitbox is the covered rectangle.
std::shared_ptr<VxSprite> solidPanel(double x, double y, double width, double height, uint32_t color);

// A panel of scroll factor 0 over the rectangle (x, y, width, height) and, beyond it, over
// whatever `camera` shows at its zoom (none: the rectangle alone).
std::shared_ptr<VxSprite> coveringPanel(double x, double y, double width, double height, uint32_t color,
                                        const std::shared_ptr<VxCamera>& camera);

}  // namespace vx
