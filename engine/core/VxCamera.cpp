/*
 * Holds the camera defaults and gives a new camera its starting values.
 */
#include "engine/core/VxCamera.h"

#include "engine/core/VxG.h"

namespace vx {

double VxCamera::defaultZoom = 1;
VxCameraList VxCamera::_defaultCameras;

// A zoom of 0 selects defaultZoom. initialZoom reads this->zoom, the resolved member, because the
// parameter could still be 0.
VxCamera::VxCamera(double x, double y, int width, int height, double zoom)
    : x(x), y(y), width(width), height(height), zoom(zoom == 0 ? defaultZoom : zoom), initialZoom(this->zoom),
      viewOffsetWidth(width), viewOffsetHeight(height),
      bgColor(VxG::cameras ? VxG::cameras->get_bgColor() : CameraFrontEnd::BLACK) {}

}  // namespace vx
