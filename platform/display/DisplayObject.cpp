/*
 * Turns position, scale, rotation and scroll offset into matrices and answers bounds and hit
 * questions from them. transformMatrix feeds contentMatrix, and worldMatrix chains that up the
 * parent links; point conversion, pointer position and hit tests start from there. No matrix is
 * cached, so a changed property shows in the next call.
 */
#include "platform/display/DisplayObject.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BroadcastList.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/TransformRect.h"

namespace platform {

DisplayObject::DisplayObject() = default;

// The base destructor reports no listener changes, so the raw pointer has to leave the broadcast
// lists here.
DisplayObject::~DisplayObject() { broadcast_list::removeEverywhere(this); }

void DisplayObject::setRotation(double degrees) {
    // fmod keeps the sign and stays within one turn, so a single correction is enough: 270 becomes
    // -90, and -180 becomes 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180)
        r -= 360;
    else if (r <= -180)
        r += 360;
    rotation_ = r;
}

// NaN fails the comparison and gives 0.
void DisplayObject::setAlpha(double v) { colorTransform_.alphaMultiplier = v >= 0 ? std::min(v, 1.0) : 0.0; }

double DisplayObject::width() const { return boundsIn(contentMatrix()).width; }
double DisplayObject::height() const { return boundsIn(contentMatrix()).height; }

void DisplayObject::setWidth(double w) {
    // Measured without the object's own scale: 50 wide and w 100 gives scaleX 2. An empty width
    // keeps the old scale, which avoids a division by zero.
    double unscaled = boundsIn(Matrix{}).width;
    if (unscaled > 0) scaleX_ = w / unscaled;
}

void DisplayObject::setHeight(double h) {
    double unscaled = boundsIn(Matrix{}).height;
    if (unscaled > 0) scaleY_ = h / unscaled;
}

Matrix DisplayObject::transformMatrix() const {
    double cos = 1, sin = 0;
    // Quarter turns stay exact.
    if (rotation_ == 90)
        cos = 0, sin = 1;
    else if (rotation_ == -90)
        cos = 0, sin = -1;
    else if (rotation_ == 180)
        cos = -1, sin = 0;
    else if (rotation_ != 0) {
        double rad = rotation_ * M_PI / 180.0;
        cos = std::cos(rad);
        sin = std::sin(rad);
    }
    // Scale acts before rotation: at 90 degrees with scaleX 2, the point (1, 0) lands at (x, y +
    // 2).
    return Matrix{cos * scaleX_, sin * scaleX_, -sin * scaleY_, cos * scaleY_, x_, y_};
}

Matrix DisplayObject::contentMatrix() const {
    if (!scrollRect_) return transformMatrix();
    Matrix m;
    // The offset comes first, in unscaled units: a window at x 10 under scaleX 2 shifts the
    // content 20 to the left in an unrotated object.
    m.translate(-scrollRect_->x, -scrollRect_->y);
    m.concat(transformMatrix());
    return m;
}

Matrix DisplayObject::worldMatrix() const {
    Matrix m = contentMatrix();
    for (const DisplayObject* p = parent_; p; p = p->parent_) m.concat(p->contentMatrix());
    return m;
}

ColorTransform DisplayObject::worldColorTransform() const {
    ColorTransform ct = colorTransform_;
    for (const DisplayObject* p = parent_; p; p = p->parent_) {
        ColorTransform outer = p->colorTransform_;
        // The inner transform goes into the outer one's concat, the reverse of the matrix loop in
        // worldMatrix. Alpha 0.5 inside alpha 0.5 gives 0.25.
        outer.concat(ct);
        ct = outer;
    }
    return ct;
}

double DisplayObject::worldAlpha() const { return worldColorTransform().alphaMultiplier; }

bool DisplayObject::worldVisible() const {
    for (const DisplayObject* node = this; node; node = node->parent_)
        if (!node->visible_) return false;
    return true;
}

Point DisplayObject::localToGlobal(const Point& p) const { return worldMatrix().transformPoint(p); }

Point DisplayObject::globalToLocal(const Point& p) const {
    Matrix inv = worldMatrix();
    // A zero scale on the way up cannot be inverted; the result is then (0, 0).
    if (!inv.invert()) return {};
    return inv.transformPoint(p);
}

double DisplayObject::mouseX() const { return stage_ ? globalToLocal({stage_->pointerX(), stage_->pointerY()}).x : 0; }

double DisplayObject::mouseY() const { return stage_ ? globalToLocal({stage_->pointerX(), stage_->pointerY()}).y : 0; }

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
    Matrix m;
    if (space && space != this) {
        // Both matrices end at the tree root, so the two objects must share one for the result to
        // mean anything.
        m = worldMatrix();
        Matrix inv = space->worldMatrix();
        inv.invert();
        m.concat(inv);
    }
    return boundsIn(m);
}

Rectangle DisplayObject::boundsIn(const Matrix& contentToSpace) const {
    if (scrollRect_) return transformRect(*scrollRect_, contentToSpace);
    return transformRect(contentBounds(), contentToSpace);
}

bool DisplayObject::hitTestContent(double localX, double localY) const {
    return contentBounds().contains(localX, localY);
}

bool DisplayObject::reachable(const Point& stagePoint, Point& local) const {
    // Ancestors are not checked here; the container walks call this at each level on the way down.
    // local is written only when the object is visible.
    if (!visible_) return false;
    local = globalToLocal(stagePoint);
    return !scrollRect_ || scrollRect_->contains(local.x, local.y);
}

bool DisplayObject::hitsAt(const Point& stagePoint) const {
    Point local;
    return reachable(stagePoint, local) && hitTestContent(local.x, local.y);
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
    if (shapeFlag) return hitsAt({stageX, stageY});
    Matrix toRoot = worldMatrix();
    return boundsIn(toRoot).contains(stageX, stageY);
}

void DisplayObject::listenerPresenceChanged(const std::string& type, bool present) {
    // The dispatcher calls this when a type gains its first listener or loses its last, not for
    // each listener.
    if (!broadcast_list::isBroadcastType(type)) return;
    if (present)
        broadcast_list::add(type, this);
    else
        broadcast_list::remove(type, this);
}

EventDispatcher* DisplayObject::bubbleParent() const { return parent_; }

}  // namespace platform
