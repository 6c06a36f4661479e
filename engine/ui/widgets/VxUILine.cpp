/*
 * Draws a line by stretching one small white graphic: the axis, length and thickness setters store
 * their value and call refresh, which recomputes the scale and then the hitbox.
 */
#include "engine/ui/widgets/VxUILine.h"

namespace vx {

VxUILine::VxUILine(int x, int y, LineAxis axis, double length, double thickness, uint32_t color)
    : VxUISprite(x, y), axis(axis), length(length), thickness(thickness), initialColor_(color) {}

void VxUILine::postConstruct() {
    VxUISprite::postConstruct();
    makeGraphic(2, 2, 0xFFFFFFFF);
    set_color(initialColor_);
    set_axis(axis);
    set_length(length);
    set_thickness(thickness);
}

LineAxis VxUILine::set_axis(LineAxis value) {
    axis = value;
    refresh();
    return axis;
}

namespace {

// A negative extent (a layout's -1 for "not given") draws a one-pixel line.
double extent(double value) { return value < 0 ? 1 : value; }

}  // namespace

double VxUILine::set_length(double value) {
    length = extent(value);
    refresh();
    return length;
}

double VxUILine::set_thickness(double value) {
    thickness = extent(value);
    refresh();
    return thickness;
}

void VxUILine::refresh() {
    // Halved because the graphic is 2 pixels wide and high: length 10 and thickness 1 give a scale
    // of 5 by 0.5.
    if (axis == LineAxis::HORIZONTAL)
        scale->set(length / 2, thickness / 2);
    else
        scale->set(thickness / 2, length / 2);
    updateHitbox();
}

void VxUILine::resize(double w, double h) {
    // A vertical line runs along h, so its length comes from the height.
    if (axis == LineAxis::HORIZONTAL) {
        set_length(w);
        set_thickness(h);
    } else {
        set_length(h);
        set_thickness(w);
    }
}

}  // namespace vx
