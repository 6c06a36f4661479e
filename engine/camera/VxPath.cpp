/*
 * Steers an object along a list of nodes by setting its velocity; the object's own motion step
 * then does the moving. start() or restart() picks the first node and direction, and the object's
 * update() calls update() here while the path is active. When the next step would reach the node,
 * advancePath() snaps the object to it, picks the next index by mode and reports completion. The
 * object is made immovable on the way, and onEnd() restores its flag.
 */
#include "engine/camera/VxPath.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VxObject.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

// One scratch point serves all paths. computeReferencePoint() must run just before it is read, as
// another path's update overwrites it.
VxPoint VxPath::_point;

VxPath::VxPath(const NodeList& nodes)
    : _nodes(nodes ? std::make_shared<std::vector<VxPoint::Ptr>>(*nodes)
                   : std::make_shared<std::vector<VxPoint::Ptr>>()) {}

VxPath& VxPath::start(const NodeList& nodes, double speed, int32_t mode, bool autoRotate, bool nodesAsReference) {
    // By reference, the path and the caller share one vector, so add() or remove() here changes
    // the caller's list too. Otherwise the vector is copied, but its points are still shared. Null
    // keeps the present nodes.
    if (nodes) _nodes = nodesAsReference ? nodes : std::make_shared<std::vector<VxPoint::Ptr>>(*nodes);
    this->speed = std::abs(speed);
    _mode = mode;
    _autoRotate = autoRotate;
    if (count() > 0) restart();
    return *this;
}

VxPath& VxPath::restart() {
    finished = false;
    _firstUpdate = true;
    active = count() > 0;
    if (!active) return *this;
    if ((_mode & (BACKWARD | LOOP_BACKWARD)) != 0) {
        nodeIndex = static_cast<int32_t>(count()) - 1;
        _inc = -1;
    } else {
        nodeIndex = 0;
        _inc = 1;
    }
    return *this;
}

// Leaves nodeIndex and the direction alone. After a change between forward and backward, restart()
// is needed to set them.
VxPath& VxPath::setProperties(double speed, int32_t mode, bool autoRotate) {
    this->speed = std::abs(speed);
    _mode = mode;
    _autoRotate = autoRotate;
    return *this;
}

// Places the object on the node and heads for the one after it: with 5 nodes, index 9 is clamped
// to 4. Passing the end this way completes the path as usual.
VxPath& VxPath::setNode(int32_t index) {
    int32_t last = static_cast<int32_t>(count()) - 1;
    nodeIndex = index < 0 ? 0 : std::min(index, last);
    advancePath(true);
    return *this;
}

VxPoint::Ptr VxPath::advancePath(bool snap) {
    auto obj = object.lock();
    if (snap && obj) {
        if (auto node = nodeAt(nodeIndex)) {
            // A node marks the object's centre when autoCenter is on: node x = 200 and width 50
            // give x = 175. An axis the mode excludes is not moved.
            if ((_mode & VERTICAL_ONLY) == 0) obj->set_x(node->x() - (autoCenter ? obj->get_width() * 0.5 : 0));
            if ((_mode & HORIZONTAL_ONLY) == 0) obj->set_y(node->y() - (autoCenter ? obj->get_height() * 0.5 : 0));
        }
    }

    nodeIndex += _inc;
    int32_t n = static_cast<int32_t>(count());
    bool callComplete = false;
    if ((_mode & BACKWARD) != 0) {
        if (nodeIndex < 0) {
            nodeIndex = 0;
            onEnd();
            callComplete = true;
        }
    } else if ((_mode & LOOP_FORWARD) != 0) {
        if (nodeIndex >= n) {
            nodeIndex = 0;
            callComplete = true;
        }
    } else if ((_mode & LOOP_BACKWARD) != 0) {
        if (nodeIndex < 0) {
            nodeIndex = std::max(n - 1, 0);
            callComplete = true;
        }
    } else if ((_mode & YOYO) != 0) {
        if (_inc > 0 && nodeIndex >= n) {
            // The end node was just visited, so the way back starts one before it: with 4 nodes,
            // index 4 becomes 2. The max() keeps a single node at index 0.
            nodeIndex = std::max(n - 2, 0);
            _inc = -_inc;
            callComplete = true;
        } else if (_inc < 0 && nodeIndex < 0) {
            nodeIndex = n <= 1 ? std::max(n - 1, 0) : 1;
            _inc = -_inc;
            callComplete = true;
        }
    } else if (nodeIndex >= n) {
        nodeIndex = n - 1;
        onEnd();
        callComplete = true;
    }

    // Index and flags are final before the callback runs, so it can restart the path or change its
    // nodes. The node is therefore looked up only afterwards.
    if (callComplete && onComplete) {
        auto callback = onComplete;  // the callback may destroy the path
        callback(*this);
    }
    return nodeAt(nodeIndex);
}

void VxPath::calculateVelocity(const VxPoint& node, bool horizontalOnly, bool verticalOnly) {
    auto obj = object.lock();
    if (!obj || !obj->velocity) return;
    auto& velocity = *obj->velocity;
    if (horizontalOnly || _point.y() == node.y()) {
        velocity.set_x(_point.x() < node.x() ? speed : -speed);
        // Angles are in degrees with 0 pointing up and 90 right, which is why the diagonal case
        // below turns an upward velocity by the angle.
        angle = velocity.x() < 0 ? -90 : 90;
        if (!horizontalOnly) velocity.set_y(0);
    } else if (verticalOnly || _point.x() == node.x()) {
        velocity.set_y(_point.y() < node.y() ? speed : -speed);
        angle = velocity.y() < 0 ? 0 : 180;
        if (!verticalOnly) velocity.set_x(0);
    } else {
        VxPoint target(node.x(), node.y());
        angle = _point.angleBetween(target);
        velocity.set(0, -speed);
        velocity.rotate(*VxPoint::weak(0, 0), angle);
    }
}

void VxPath::computeReferencePoint(const VxObject& obj) const {
    double x = obj.x, y = obj.y;
    if (autoCenter) {
        x += obj.get_width() * 0.5;
        y += obj.get_height() * 0.5;
    }
    _point.set(x, y);
}

void VxPath::update(double elapsed) {
    auto obj = object.lock();
    if (!obj) return;
    if (_firstUpdate) {
        // The flag is saved at the first update and not in restart(), so a path started before it
        // has an object still records the right one.
        _wasObjectImmovable = obj->immovable;
        obj->set_immovable(true);
        _firstUpdate = false;
    }

    computeReferencePoint(*obj);
    auto node = nodeAt(nodeIndex);
    if (!node) return;  // the list was emptied while running

    double dx = node->x() - _point.x();
    double dy = node->y() - _point.y();
    bool horizontalOnly = (_mode & HORIZONTAL_ONLY) != 0;
    bool verticalOnly = (_mode & VERTICAL_ONLY) != 0;
    double remaining = horizontalOnly ? std::abs(dx) : verticalOnly ? std::abs(dy) : std::sqrt(dx * dx + dy * dy);

    // At speed 100 and a step of 0.1 the object covers 10, so with 8 left it would overshoot; it
    // is snapped to the node and steered to the next one instead.
    if (remaining < speed * elapsed) {
        node = advancePath(true);
        if (!node) return;
    }
    if (object.lock() != obj || speed == 0) return;  // detached by the completion function

    // The snap moved the object and the callback may have run other paths, so the reference point
    // is computed again.
    computeReferencePoint(*obj);
    if (std::abs(_point.x() - node->x()) < 0.0000001 && std::abs(_point.y() - node->y()) < 0.0000001) {
        if (obj->velocity) obj->velocity->set(0, 0);
    } else {
        calculateVelocity(*node, horizontalOnly, verticalOnly);
    }

    if (_autoRotate) {
        // Turning is stopped so that the motion step after this does not rotate the object away
        // from the path's angle.
        obj->angularVelocity = 0;
        obj->angularAcceleration = 0;
        obj->set_angle(angle);
    }
    // With a single-axis mode, the end node may still differ on the other axis and the code above
    // then sets a velocity, so it is cleared here.
    if (finished) cancel();
}

VxPath& VxPath::cancel() {
    onEnd();
    if (auto obj = object.lock())
        if (obj->velocity) obj->velocity->set(0, 0);
    return *this;
}

void VxPath::onEnd() {
    finished = true;
    active = false;
    auto obj = object.lock();
    if (_wasObjectImmovable && obj) obj->set_immovable(*_wasObjectImmovable);
    // Forgetting the saved flag makes a second onEnd(), as from cancel(), leave the object's
    // immovable flag alone.
    _wasObjectImmovable.reset();
}

VxPath& VxPath::reset() {
    autoCenter = true;
    return *this;
}

VxPath& VxPath::add(double x, double y) {
    if (_nodes) _nodes->push_back(VxPoint::get(x, y));
    return *this;
}

VxPath& VxPath::addAt(double x, double y, int32_t index) {
    if (index >= 0) insertAt(VxPoint::get(x, y), index);
    return *this;
}

VxPath& VxPath::addPoint(const VxPoint::Ptr& node, bool asReference) {
    if (node && _nodes) _nodes->push_back(asReference ? node : VxPoint::get(node->x(), node->y()));
    return *this;
}

VxPath& VxPath::addPointAt(const VxPoint::Ptr& node, int32_t index, bool asReference) {
    if (node && index >= 0) insertAt(asReference ? node : VxPoint::get(node->x(), node->y()), index);
    return *this;
}

void VxPath::insertAt(VxPoint::Ptr node, int32_t index) {
    if (!_nodes) return;
    auto at = std::min(static_cast<std::size_t>(index), _nodes->size());
    _nodes->insert(_nodes->begin() + static_cast<std::ptrdiff_t>(at), std::move(node));
}

VxPoint::Ptr VxPath::remove(const VxPoint::Ptr& node) {
    if (!_nodes) return nullptr;
    // The search compares pointers, not coordinates, so a point that was added as a copy is not
    // found through the original.
    auto it = std::find(_nodes->begin(), _nodes->end(), node);
    if (it == _nodes->end()) return nullptr;
    auto removed = *it;
    _nodes->erase(it);
    return removed;
}

VxPoint::Ptr VxPath::removeAt(int32_t index) {
    int32_t n = static_cast<int32_t>(count());
    if (n == 0) return nullptr;
    // Negative indices count from the end and the rest is clamped: with 5 nodes, -1 and 9 both
    // give 4, and -9 gives 0.
    int32_t at = index >= n - 1 ? n - 1 : index < 0 ? std::max(n + index, 0) : index;
    auto removed = (*_nodes)[static_cast<std::size_t>(at)];
    _nodes->erase(_nodes->begin() + at);
    return removed;
}

VxPoint::Ptr VxPath::head() const { return count() > 0 ? _nodes->front() : nullptr; }
VxPoint::Ptr VxPath::tail() const { return count() > 0 ? _nodes->back() : nullptr; }

const VxPath::NodeList& VxPath::set_nodes(const NodeList& nodes) {
    if (nodes) _nodes = nodes;
    return _nodes;
}

VxPoint::Ptr VxPath::nodeAt(int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= count()) return nullptr;
    return (*_nodes)[static_cast<std::size_t>(index)];
}

void VxPath::destroy() {
    // The whole list goes back, points added by reference included, so callers must not go on
    // using those.
    VxDestroyUtil::putArray(_nodes);
    _nodes = nullptr;
    object.reset();
    onComplete = nullptr;
}

}  // namespace vx
