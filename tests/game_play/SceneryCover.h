#pragma once
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/VxG.h"
#include "sourceQRV/characters/BackgroundDancers.h"
#include "sourceQRV/characters/Character.h"
#include "tests/game_menus/DrawnBox.h"
#include "tests/support/DrawnSprites.h"

namespace game::test::scenery {

inline constexpr double kViewW = 1280, kViewH = 720;

// A sprite's frame through its draw matrix on a camera, window pixels back to frame pixels.
class Placed {
public:
    Placed(vx::VxSprite& sprite, const std::shared_ptr<vx::VxCamera>& camera) : sprite_(sprite) {
        const auto& frame = sprite.drawnFrame();
        if (!frame || !frame->get_frame() || frame->angle != 0 || !frame->parent() || !frame->parent()->bitmap())
            return;
        bitmap_ = frame->parent()->bitmap().get();
        const auto& r = *frame->get_frame();
        rx_ = int(r.x), ry_ = int(r.y), w_ = int(r.width), h_ = int(r.height);
        // An atlas trims clear margins: only the sides the trim left in place end the picture.
        const double ox = frame->offset ? frame->offset->x() : 0, oy = frame->offset ? frame->offset->y() : 0;
        const double sw = frame->sourceSize ? frame->sourceSize->x() : w_,
                     sh = frame->sourceSize ? frame->sourceSize->y() : h_;
        endsLeft_ = ox <= 0, endsRight_ = ox + w_ >= sw, endsBottom_ = oy + h_ >= sh;
        const auto m = sprite.drawMatrix(camera);
        const auto& cam = *camera;
        const double kx = cam.width / (cam.viewOffsetWidth - cam.viewOffsetX);
        const double ky = cam.height / (cam.viewOffsetHeight - cam.viewOffsetY);
        a_ = m.a * kx, c_ = m.c * kx, tx_ = cam.x + (m.tx - cam.viewOffsetX) * kx;
        b_ = m.b * ky, d_ = m.d * ky, ty_ = cam.y + (m.ty - cam.viewOffsetY) * ky;
        det_ = a_ * d_ - b_ * c_;
    }
    bool ok() const { return bitmap_ && std::abs(det_) > 1e-9 && w_ > 0 && h_ > 0; }
    int width() const { return w_; }
    // Whether the frame's left, right and bottom sides are its picture's own.
    bool endsLeft() const { return endsLeft_; }
    bool endsRight() const { return endsRight_; }
    bool endsBottom() const { return endsBottom_; }
    int height() const { return h_; }
    // Window point of frame point (u, v).
    void toWindow(double u, double v, double& x, double& y) const {
        x = a_ * u + c_ * v + tx_;
        y = b_ * u + d_ * v + ty_;
    }
    // Window pixels per frame pixel along u and along v.
    double scaleU() const { return std::hypot(a_, b_); }
    double scaleV() const { return std::hypot(c_, d_); }
    bool opaqueAtFrame(double u, double v) const {
        if (!(u >= 0 && v >= 0 && u < w_ && v < h_)) return false;
        return (bitmap_->getPixel32(rx_ + int(u), ry_ + int(v)) >> 24) >= 250;
    }
    bool opaqueAt(double x, double y) const {
        const double dx = x - tx_, dy = y - ty_;
        return opaqueAtFrame((d_ * dx - c_ * dy) / det_, (a_ * dy - b_ * dx) / det_);
    }
    vx::VxSprite& sprite() const { return sprite_; }

private:
    vx::VxSprite& sprite_;
    const platform::BitmapData* bitmap_ = nullptr;
    int rx_ = 0, ry_ = 0, w_ = 0, h_ = 0;
    double a_ = 1, b_ = 0, c_ = 0, d_ = 1, tx_ = 0, ty_ = 0, det_ = 1;
    bool endsLeft_ = true, endsRight_ = true, endsBottom_ = true;
};

// The opaque sprites the game camera draws, back to front.
inline std::vector<Placed> opaqueOnGameCamera() {
    std::vector<Placed> out;
    for (const auto& drawn : vxtest::drawnSprites(vx::VxG::get_state()))
        if (drawn.sprite->alpha >= 0.99 && drawn.on(vx::VxG::camera))
            if (Placed placed(*drawn.sprite, vx::VxG::camera); placed.ok()) out.push_back(placed);
    return out;
}

inline bool coveredAfter(const std::vector<Placed>& layers, std::size_t index, double x, double y) {
    for (std::size_t i = index + 1; i < layers.size(); ++i)
        if (layers[i].opaqueAt(x, y)) return true;
    return false;
}

// Figures stand and dance on the scenery; their frames may end at their feet.
inline bool isFigure(vx::VxSprite& sprite) {
    return dynamic_cast<Character*>(&sprite) || dynamic_cast<BackgroundGirls*>(&sprite);
}

// Pixel centres every 16 pixels across `extent`, its last pixel included.
inline std::vector<double> grid(double extent) {
    std::vector<double> at;
    for (double p = 0.5; p < extent; p += 16) at.push_back(p);
    if (at.back() != extent - 0.5) at.push_back(extent - 0.5);
    return at;
}

// Points of the window, every 16 pixels and along its borders, that nothing opaque covers.
inline std::string holesInView(const std::vector<Placed>& layers) {
    int holes = 0;
    double firstX = 0, firstY = 0;
    for (double y : grid(kViewH))
        for (double x : grid(kViewW)) {
            bool covered = false;
            for (const Placed& layer : layers) covered = covered || layer.opaqueAt(x, y);
            if (!covered && holes++ == 0) firstX = x, firstY = y;
        }
    if (holes == 0) return "";
    std::ostringstream out;
    out << holes << " points of the view show the clear colour, the first at (" << firstX << ", " << firstY << "); ";
    return out.str();
}

// The left, right and bottom edges of each scenery picture where they run across the view
// with nothing drawn over them: a picture's end, not where its art fades out.
inline std::string bareEdges(const std::vector<Placed>& layers) {
    std::ostringstream out;
    for (std::size_t i = 0; i < layers.size(); ++i) {
        const Placed& layer = layers[i];
        if (isFigure(layer.sprite())) continue;
        struct Edge {
            const char* name;
            bool ends;
            double u0, v0, du, dv;  // frame start point and direction; the outside lies along -normal
            double outU, outV;
            int count;
        };
        const double w = layer.width(), h = layer.height();
        const double stepOutU = 1.5 / layer.scaleU(), stepOutV = 1.5 / layer.scaleV();
        const Edge edges[] = {{"left", layer.endsLeft(), 0.5, 0, 0, 1, -stepOutU - 0.5, 0, layer.height()},
                              {"right", layer.endsRight(), w - 0.5, 0, 0, 1, stepOutU + 0.5, 0, layer.height()},
                              {"bottom", layer.endsBottom(), 0, h - 0.5, 1, 0, 0, stepOutV + 0.5, layer.width()}};
        for (const Edge& e : edges) {
            if (!e.ends) continue;
            const double along = e.dv != 0 ? layer.scaleV() : layer.scaleU();
            const int samples = int(std::ceil(e.count * along / 2));
            double shown = 0;
            for (int s = 0; s < samples; ++s) {
                const double t = (s + 0.5) * e.count / samples;
                const double u = e.u0 + e.du * t, v = e.v0 + e.dv * t;
                if (!layer.opaqueAtFrame(u, v)) continue;
                double x, y, ox, oy;
                layer.toWindow(u, v, x, y);
                layer.toWindow(u + e.outU, v + e.outV, ox, oy);
                if (x < 2 || y < 2 || x > kViewW - 2 || y > kViewH - 2) continue;
                if (coveredAfter(layers, i, x, y) || coveredAfter(layers, i, ox, oy)) continue;
                shown += e.count * along / samples;
            }
            if (shown >= 8)
                out << "the " << e.name << " edge of a " << w << " x " << h << " picture at "
                    << frameBox(layer.sprite()) << " shows over " << shown << " px; ";
        }
    }
    return out.str();
}

// What is wrong with the scenery the game camera draws now; empty when nothing is.
inline std::string problems() {
    const auto layers = opaqueOnGameCamera();
    return holesInView(layers) + bareEdges(layers);
}

}  // namespace game::test::scenery
