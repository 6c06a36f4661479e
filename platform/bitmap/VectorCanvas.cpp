/*
 * Records vector drawing commands as paths and rasterises them with cairo onto a bitmap. Each
 * command appends to the pending fill and to the current stroke, both held in State together with
 * the pen position. A flush paints the fill and then its strokes onto a transparent layer as large
 * as the bitmap; it runs whenever a fill begins or ends, and in finish. finish then blends the
 * layer onto the bitmap once, so the blend mode acts on the drawing as a whole and not between its
 * shapes. The target bitmap is held by reference and must outlive the canvas, whose destructor
 * also finishes.
 */
#include "platform/bitmap/VectorCanvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <variant>

#include "platform/bitmap/PixelMath.h"

namespace platform {

namespace {

// Control-point factor of a quarter ellipse drawn as one cubic.
constexpr double kKappa = 0.5522847498307936;
// Half the side of the square that a gradient box maps onto the drawing.
constexpr double kGradientHalf = 819.2;

// MOVE and LINE use only index 0; CUBIC holds its two controls and then its end point; CLOSE uses
// none. Coordinates are those of the caller, before the transform.
struct PathOp {
    enum Kind { MOVE, LINE, CUBIC, CLOSE } kind;
    double x[3] = {0, 0, 0};
    double y[3] = {0, 0, 0};
};
using Path = std::vector<PathOp>;

// Straight, not premultiplied, with each channel in 0..1.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

struct GradientStop {
    double offset;
    Rgba color;
};

struct SolidFill {
    Rgba color;
};

struct GradientFill {
    GradientType type;
    std::vector<GradientStop> stops;
    // Maps the gradient square onto the drawing. It may be singular, in which case paintFill
    // paints nothing.
    Matrix box;
    SpreadMethod spread;
    double focal;
};

using Fill = std::variant<SolidFill, GradientFill>;

struct LineSettings {
    // Zero or less means a hairline of one bitmap pixel.
    double thickness;
    Rgba color;
    LineScaleMode scaleMode;
    CapsStyle caps;
    JointStyle joints;
    double miterLimit;
};

// Keeps its own copy of the settings, so a later lineStyle leaves lines already recorded as they
// were.
struct Stroke {
    LineSettings line;
    Path path;
};

// std::clamp would let NaN through, as its comparisons are all false; here it becomes 0.
double unit(double v) { return std::isnan(v) ? 0 : std::clamp(v, 0.0, 1.0); }

// Colour 0xRRGGBB at `alpha` (0..1) through the colour transform, as unit values.
Rgba tint(uint32_t rgb, double alpha, const ColorTransform& ct) {
    // Works on the 0..255 scale of the offsets: red 128 with multiplier 0.5 and offset 10 gives
    // 74, stored as 74 / 255 = 0.29. Alpha is scaled up by 255 first for the same reason.
    return {unit((pixel::red(rgb) * ct.redMultiplier + ct.redOffset) / 255),
            unit((pixel::green(rgb) * ct.greenMultiplier + ct.greenOffset) / 255),
            unit((pixel::blue(rgb) * ct.blueMultiplier + ct.blueOffset) / 255),
            unit((unit(alpha) * 255 * ct.alphaMultiplier + ct.alphaOffset) / 255)};
}

// The sRGB transfer curve on unit values, with its straight piece near black; fromLinear is the
// inverse.
double toLinear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }
double fromLinear(double c) { return c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; }

// Extra stops between each pair so that cairo's sRGB mixing follows linear light.
std::vector<GradientStop> linearLightStops(const std::vector<GradientStop>& stops) {
    // Each pair of stops becomes 16 short spans, so two stops turn into 17.
    constexpr int kSteps = 16;
    std::vector<GradientStop> out;
    for (size_t i = 0; i + 1 < stops.size(); ++i) {
        const GradientStop &from = stops[i], &to = stops[i + 1];
        for (int k = 0; k < kSteps; ++k) {
            double t = double(k) / kSteps;
            // Halfway from black to white this gives about 0.735, where plain sRGB mixing gives
            // 0.5. Alpha is not a light value and is mixed evenly.
            auto mix = [t](double a, double b) { return fromLinear(toLinear(a) + (toLinear(b) - toLinear(a)) * t); };
            out.push_back({from.offset + (to.offset - from.offset) * t,
                           {mix(from.color.r, to.color.r), mix(from.color.g, to.color.g),
                            mix(from.color.b, to.color.b), from.color.a + (to.color.a - from.color.a) * t}});
        }
    }
    // The loop writes only the start of each pair, so the last stop is added here; a single stop
    // passes through unchanged.
    if (!stops.empty()) out.push_back(stops.back());
    return out;
}

bool finite(const Matrix& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Finite entries can still overflow in the products, so the determinant is checked as well.
bool invertible(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    return finite(m) && std::isfinite(det) && det != 0;
}

// cairo_matrix_t lists xx, yx, xy, yy, x0, y0, which matches this order: x' = a * x + c * y + tx.
cairo_matrix_t toCairo(const Matrix& m) { return {m.a, m.b, m.c, m.d, m.tx, m.ty}; }

}  // namespace

struct VectorCanvas::State {
    BitmapData& target;
    Matrix transform;
    ColorTransform colorTransform;
    BlendMode blend;
    std::optional<Rectangle> clip;
    // False for a singular transform, which would put the cairo context into a lasting error
    // state. Commands are then still recorded but dropped at each flush.
    bool drawable;

    cairo_surface_t* layer = nullptr;
    // Non-null exactly while a layer exists; ensureLayer and composite test it.
    cairo_t* cr = nullptr;

    std::optional<Fill> fill;
    Path fillPath;
    std::optional<LineSettings> line;
    // While `line` is set, the last entry is the stroke being recorded, which add relies on.
    std::vector<Stroke> strokes;
    double penX = 0, penY = 0;
    // True when the recorded paths already have a starting point for the next segment; after a
    // closed shape it is false.
    bool figureOpen = false;

    State(BitmapData& t, const Matrix& m, const ColorTransform& ct, BlendMode b, const Rectangle* c)
        : target(t), transform(m), colorTransform(ct), blend(b), drawable(invertible(m)) {
        // Copied, so the caller's rectangle need not outlive the constructor.
        if (c) clip = *c;
    }

    ~State() { releaseLayer(); }

    // Clearing the pointers makes a second call harmless and lets ensureLayer start afresh.
    void releaseLayer() {
        if (cr) cairo_destroy(cr);
        if (layer) cairo_surface_destroy(layer);
        cr = nullptr;
        layer = nullptr;
    }

    // Created on first need, so a canvas that draws nothing costs no layer. A new image surface
    // starts fully transparent.
    bool ensureLayer() {
        if (cr) return true;
        if (target.width() == 0 || target.height() == 0) return false;
        layer = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, target.width(), target.height());
        cr = cairo_create(layer);
        // cairo reports failure through the status rather than a null pointer; a failed surface
        // shows up here too, through its context.
        if (cairo_status(cr) != CAIRO_STATUS_SUCCESS) {
            releaseLayer();
            return false;
        }
        return true;
    }

    // Appends to the open fill and to the current stroke.
    void add(const PathOp& op) {
        if (fill) fillPath.push_back(op);
        // Safe to use back() because lineStyle and flush both call restartStroke, which opens an
        // entry whenever a line is set.
        if (line) strokes.back().path.push_back(op);
    }

    // Lets a segment follow a closed shape, or come first of all, by starting at the pen, which is
    // (0, 0) at the outset.
    void ensureFigure() {
        if (figureOpen) return;
        add({PathOp::MOVE, {penX}, {penY}});
        figureOpen = true;
    }

    // Fresh paths after a flush or a style change; an open figure goes on from the pen.
    void restartFill() {
        fillPath.clear();
        if (fill && figureOpen) fillPath.push_back({PathOp::MOVE, {penX}, {penY}});
    }
    void restartStroke() {
        if (!line) return;
        strokes.push_back({*line, {}});
        if (figureOpen) strokes.back().path.push_back({PathOp::MOVE, {penX}, {penY}});
    }

    // Moves and closes alone paint nothing, so they should not cause a layer to be made.
    static bool draws(const Path& path) {
        return std::any_of(path.begin(), path.end(), [](const PathOp& op) {
            return op.kind == PathOp::LINE || op.kind == PathOp::CUBIC;
        });
    }

    // cairo transforms points as they are added, so changing the matrix afterwards moves no point
    // and affects only the line width. The transform is left set on return, and both paintFill and
    // paintStroke depend on that.
    void emit(const Path& path) {
        cairo_new_path(cr);
        cairo_matrix_t m = toCairo(transform);
        cairo_set_matrix(cr, &m);
        for (const PathOp& op : path) {
            switch (op.kind) {
                case PathOp::MOVE: cairo_move_to(cr, op.x[0], op.y[0]); break;
                case PathOp::LINE: cairo_line_to(cr, op.x[0], op.y[0]); break;
                case PathOp::CUBIC:
                    cairo_curve_to(cr, op.x[0], op.y[0], op.x[1], op.y[1], op.x[2], op.y[2]);
                    break;
                case PathOp::CLOSE: cairo_close_path(cr); break;
            }
        }
    }

    // Only called for an invertible box.
    void setGradientSource(const GradientFill& g) {
        // The radial ramp starts at a circle of radius zero at the focal point and ends at the
        // full circle: a focal value of 0.5 puts its start at x = 409.6.
        cairo_pattern_t* pattern =
            g.type == GradientType::RADIAL
                ? cairo_pattern_create_radial(std::clamp(g.focal, -1.0, 1.0) * kGradientHalf, 0, 0, 0, 0,
                                              kGradientHalf)
                : cairo_pattern_create_linear(-kGradientHalf, 0, kGradientHalf, 0);
        for (const GradientStop& s : g.stops)
            cairo_pattern_add_color_stop_rgba(pattern, s.offset, s.color.r, s.color.g, s.color.b, s.color.a);
        cairo_pattern_set_extend(pattern, g.spread == SpreadMethod::REFLECT  ? CAIRO_EXTEND_REFLECT
                                          : g.spread == SpreadMethod::REPEAT ? CAIRO_EXTEND_REPEAT
                                                                             : CAIRO_EXTEND_PAD);
        // A cairo pattern matrix goes from the drawing to the pattern, the opposite way to the
        // box. With a box that scales by 0.1, the ramp ends at 81.92 in the drawing, and the
        // inverse takes 81.92 back to 819.2.
        Matrix inverse = g.box;
        inverse.invert();
        cairo_matrix_t m = toCairo(inverse);
        cairo_pattern_set_matrix(pattern, &m);
        cairo_set_source(cr, pattern);
        // cairo_set_source took its own reference, so this drops only the local one.
        cairo_pattern_destroy(pattern);
    }

    void paintFill() {
        emit(fillPath);
        // A shape drawn inside another within the same fill therefore leaves a hole.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        if (const auto* solid = std::get_if<SolidFill>(&*fill)) {
            cairo_set_source_rgba(cr, solid->color.r, solid->color.g, solid->color.b, solid->color.a);
        } else {
            const auto& gradient = std::get<GradientFill>(*fill);
            // Leaving early keeps the path in the context, which is harmless because emit starts a
            // new one.
            if (gradient.stops.empty() || !invertible(gradient.box)) return;
            setGradientSource(gradient);
        }
        // Closes open figures implicitly and clears the path.
        cairo_fill(cr);
    }

    void paintStroke(const Stroke& stroke) {
        const LineSettings& s = stroke.line;
        emit(stroke.path);
        double width = s.thickness;
        // A NORMAL line skips this block and is stroked under the transform, so an uneven scale
        // also makes its thickness uneven.
        if (width <= 0 || s.scaleMode != LineScaleMode::NORMAL) {
            // Path points are already in bitmap pixels; stroke there.
            cairo_identity_matrix(cr);
            if (width <= 0) width = 1;
            else if (s.scaleMode == LineScaleMode::HORIZONTAL) width *= std::hypot(transform.a, transform.b);
            else if (s.scaleMode == LineScaleMode::VERTICAL) width *= std::hypot(transform.c, transform.d);
        }
        cairo_set_line_width(cr, width);
        cairo_set_line_cap(cr, s.caps == CapsStyle::NONE    ? CAIRO_LINE_CAP_BUTT
                               : s.caps == CapsStyle::SQUARE ? CAIRO_LINE_CAP_SQUARE
                                                             : CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, s.joints == JointStyle::MITER   ? CAIRO_LINE_JOIN_MITER
                                : s.joints == JointStyle::BEVEL ? CAIRO_LINE_JOIN_BEVEL
                                                                : CAIRO_LINE_JOIN_ROUND);
        // A miter ratio is never below 1, so smaller limits are raised to it; NaN or infinity
        // falls back to 3.
        cairo_set_miter_limit(cr, std::isfinite(s.miterLimit) ? std::max(1.0, s.miterLimit) : 3);
        cairo_set_source_rgba(cr, s.color.r, s.color.g, s.color.b, s.color.a);
        cairo_stroke(cr);
    }

    // Draws the pending fill, then the lines over it, onto the layer.
    void flush() {
        bool fillDraws = fill && draws(fillPath);
        bool strokeDraws = std::any_of(strokes.begin(), strokes.end(), [](const Stroke& s) { return draws(s.path); });
        // ensureLayer stands last, so the layer is only made once there is something to paint.
        if (drawable && (fillDraws || strokeDraws) && ensureLayer()) {
            // Save and restore confine the clip to this flush; clips would otherwise intersect
            // from one flush to the next. The identity matrix is needed because the clip is given
            // in bitmap pixels.
            cairo_save(cr);
            cairo_identity_matrix(cr);
            if (clip) {
                cairo_rectangle(cr, clip->x, clip->y, clip->width, clip->height);
                cairo_clip(cr);
            }
            if (fillDraws) paintFill();
            for (const Stroke& stroke : strokes)
                if (draws(stroke.path)) paintStroke(stroke);
            cairo_restore(cr);
        }
        // Runs even when nothing was painted. The strokes must be emptied before restartStroke,
        // which adds the entry that later commands append to.
        strokes.clear();
        restartFill();
        restartStroke();
    }

    // Blends the layer's premultiplied pixels onto the bitmap.
    void composite() {
        // Without a layer there is nothing to blend, so the bitmap stays untouched and a repeated
        // finish does nothing.
        if (!cr) return;
        // cairo requires a flush before its pixels are read directly.
        cairo_surface_flush(layer);
        const unsigned char* data = cairo_image_surface_get_data(layer);
        int stride = cairo_image_surface_get_stride(layer);
        uint32_t* pixels = target.mutableData();
        // An opaque bitmap has its alpha forced back to 255 after each blend.
        bool opaque = !target.transparent();
        for (int y = 0; y < target.height(); ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * size_t(stride));
            uint32_t* out = pixels + size_t(y) * size_t(target.width());
            for (int x = 0; x < target.width(); ++x) {
                // Pixels the drawing never reached are skipped and keep their value in every blend
                // mode.
                if (row[x] == 0) continue;
                uint32_t v = pixel::blend(pixel::unpremultiply(row[x]), out[x], blend);
                out[x] = opaque ? (v | 0xFF000000u) : v;
            }
        }
        // Later commands then start on a blank layer, so what was already blended is not applied
        // twice.
        releaseLayer();
    }
};

VectorCanvas::VectorCanvas(BitmapData& target, const Matrix& transform, const ColorTransform& colorTransform,
                           BlendMode blend, const Rectangle* clip)
    : state_(std::make_unique<State>(target, transform, colorTransform, blend, clip)) {}

VectorCanvas::~VectorCanvas() { finish(); }

void VectorCanvas::beginFill(uint32_t rgb, double alpha) {
    // Comes before the new fill is set, because paintFill reads `fill` when it paints the pending
    // path.
    state_->flush();
    state_->fill = SolidFill{tint(rgb, alpha, state_->colorTransform)};
    state_->restartFill();
}

void VectorCanvas::beginGradientFill(GradientType type, const std::vector<uint32_t>& colors,
                                     const std::vector<double>& alphas, const std::vector<double>& ratios,
                                     const Matrix* box, SpreadMethod spread, InterpolationMethod interpolation,
                                     double focalPointRatio) {
    state_->flush();
    // A non-finite focal ratio is replaced here, since the clamp in setGradientSource would pass
    // NaN on.
    GradientFill g{type, {}, box ? *box : Matrix{}, spread, std::isfinite(focalPointRatio) ? focalPointRatio : 0};
    // Surplus entries in the longer lists are ignored.
    size_t count = std::min({colors.size(), alphas.size(), ratios.size()});
    double last = 0;
    for (size_t i = 0; i < count; ++i) {
        // Keeps the offsets from falling: ratios 0, 200, 100 give 0, 0.78, 0.78.
        double offset = std::max(last, unit(ratios[i] / 255));
        g.stops.push_back({offset, tint(colors[i], alphas[i], state_->colorTransform)});
        last = offset;
    }
    if (interpolation == InterpolationMethod::LINEAR_RGB) g.stops = linearLightStops(g.stops);
    state_->fill = std::move(g);
    state_->restartFill();
}

void VectorCanvas::endFill() {
    // Paints the fill with the lines recorded over it. The line style, the pen and an open figure
    // carry on afterwards.
    state_->flush();
    state_->fill.reset();
    state_->fillPath.clear();
}

void VectorCanvas::lineStyle(double thickness, uint32_t rgb, double alpha, LineScaleMode scaleMode, CapsStyle caps,
                             JointStyle joints, double miterLimit) {
    // Only stops recording; strokes already collected are still painted by the next flush.
    if (std::isnan(thickness)) {
        state_->line.reset();
        return;
    }
    // Needs no flush, as each style records into its own Stroke, and lines of several styles can
    // lie over one fill.
    state_->line = LineSettings{std::min(thickness, 255.0), tint(rgb, alpha, state_->colorTransform), scaleMode,
                                caps, joints, miterLimit};
    state_->restartStroke();
}

void VectorCanvas::moveTo(double x, double y) {
    // A non-finite point is dropped whole and the pen stays where it was.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    state_->add({PathOp::MOVE, {x}, {y}});
    state_->penX = x;
    state_->penY = y;
    state_->figureOpen = true;
}

void VectorCanvas::lineTo(double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    state_->ensureFigure();
    state_->add({PathOp::LINE, {x}, {y}});
    state_->penX = x;
    state_->penY = y;
}

void VectorCanvas::curveTo(double cx, double cy, double ax, double ay) {
    // The quadratic as a cubic: controls two thirds of the way to the control point.
    double px = state_->penX, py = state_->penY;
    // Along one axis, pen 0, control 30 and end 60 give cubic controls 20 and 40. Non-finite input
    // carries into these values and is rejected by cubicCurveTo.
    cubicCurveTo(px + 2.0 / 3 * (cx - px), py + 2.0 / 3 * (cy - py), ax + 2.0 / 3 * (cx - ax),
                 ay + 2.0 / 3 * (cy - ay), ax, ay);
}

void VectorCanvas::cubicCurveTo(double c1x, double c1y, double c2x, double c2y, double ax, double ay) {
    for (double v : {c1x, c1y, c2x, c2y, ax, ay})
        if (!std::isfinite(v)) return;
    state_->ensureFigure();
    state_->add({PathOp::CUBIC, {c1x, c2x, ax}, {c1y, c2y, ay}});
    state_->penX = ax;
    state_->penY = ay;
}

namespace {

// A closed figure built from a start point and segments; each arc is a quarter
// ellipse from the current point to `to`, bulging towards `corner`.
class Figure {
public:
    Figure(double x, double y) : x_(x), y_(y) { path_.push_back({PathOp::MOVE, {x}, {y}}); }
    Figure& line(double x, double y) {
        path_.push_back({PathOp::LINE, {x}, {y}});
        x_ = x, y_ = y;
        return *this;
    }
    Figure& arc(double cornerX, double cornerY, double x, double y) {
        // From (10, 0) around corner (10, 10) to (0, 10), the controls are (10, 5.52) and (5.52,
        // 10).
        path_.push_back({PathOp::CUBIC,
                         {x_ + kKappa * (cornerX - x_), x + kKappa * (cornerX - x), x},
                         {y_ + kKappa * (cornerY - y_), y + kKappa * (cornerY - y), y}});
        x_ = x, y_ = y;
        return *this;
    }
    // Moves the path out, so the figure is used up by this call.
    Path close() {
        path_.push_back({PathOp::CLOSE});
        return std::move(path_);
    }

private:
    double x_, y_;
    Path path_;
};

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

}  // namespace

void VectorCanvas::drawRect(double x, double y, double width, double height) {
    if (!allFinite({x, y, width, height})) return;
    Path path = Figure(x, y).line(x + width, y).line(x + width, y + height).line(x, y + height).close();
    for (const PathOp& op : path) state_->add(op);
    // The pen goes to the figure's start, and the figure counts as closed, so a following lineTo
    // begins a new one there.
    state_->penX = x, state_->penY = y, state_->figureOpen = false;
}

void VectorCanvas::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                                 double ellipseHeight) {
    // Must come before the finite check, which would reject the NaN that stands for "same as
    // width".
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    if (!allFinite({x, y, width, height, ellipseWidth, ellipseHeight})) return;
    // Turns a negative size into the same area with positive sides: x 50, width -20 becomes x 30,
    // width 20. The radii below rely on this.
    if (width < 0) x += width, width = -width;
    if (height < 0) y += height, height = -height;
    // Capped at half a side so that opposite corners cannot overlap: width 10 with ellipseWidth 30
    // gives a radius of 5.
    double rx = std::min(std::abs(ellipseWidth) / 2, width / 2), ry = std::min(std::abs(ellipseHeight) / 2, height / 2);
    if (rx <= 0 || ry <= 0) return drawRect(x, y, width, height);
    double r = x + width, b = y + height;
    // Begins just right of the top left corner and alternates edges and corner arcs until it is
    // back there.
    Path path = Figure(x + rx, y)
                    .line(r - rx, y)
                    .arc(r, y, r, y + ry)
                    .line(r, b - ry)
                    .arc(r, b, r - rx, b)
                    .line(x + rx, b)
                    .arc(x, b, x, b - ry)
                    .line(x, y + ry)
                    .arc(x, y, x + rx, y)
                    .close();
    for (const PathOp& op : path) state_->add(op);
    state_->penX = x + rx, state_->penY = y, state_->figureOpen = false;
}

void VectorCanvas::drawEllipse(double x, double y, double width, double height) {
    if (!allFinite({x, y, width, height})) return;
    double cx = x + width / 2, cy = y + height / 2, r = x + width, b = y + height;
    // Four quarter arcs from the rightmost point, each bulging towards a corner of the bounding
    // box.
    Path path = Figure(r, cy).arc(r, b, cx, b).arc(x, b, x, cy).arc(x, y, cx, y).arc(r, y, r, cy).close();
    for (const PathOp& op : path) state_->add(op);
    state_->penX = r, state_->penY = cy, state_->figureOpen = false;
}

void VectorCanvas::drawCircle(double x, double y, double radius) {
    // A non-finite centre or radius is caught by the check in drawEllipse.
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void VectorCanvas::finish() {
    // Must precede composite, which sees only what has reached the layer. The fill and line style
    // stay set, so drawing may go on and be finished again.
    state_->flush();
    state_->composite();
}

}  // namespace platform
