/*
 * Finds overlapping pairs by sorting objects into a tree of quadrants and comparing only those
 * that share a node. A pass runs in a fixed order: create or recycle a root, load() the lists and
 * callbacks, execute(), then destroy(). Placement uses an object's current box, while the pair
 * test uses the hull swept since its last position. The object being placed or tested, the cursor
 * and the callbacks are static, so the recursive methods pass no arguments for them.
 */
#include "engine/collision/VxQuadTree.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/VxObject.h"
#include "engine/core/VxGroupBase.h"
#include "engine/core/VxResetSteps.h"
#include "engine/util/VxDestroyUtil.h"

namespace vx {

int32_t VxQuadTree::divisions = 6;

namespace {
// Restores the default divisions and frees the cached nodes when the reset step runs.
const bool resetStep = VxResetSteps::add(VxResetStep::QuadTreeCache, [] {
    VxQuadTree::divisions = 6;
    VxQuadTree::clearCache();
});
}  // namespace
int32_t VxQuadTree::_NUM_CACHED_QUAD_TREES = 0;
// Set by a root's reset() and read by all its descendants, so one tree has a single limit.
double VxQuadTree::_min = 0;
std::shared_ptr<VxObject> VxQuadTree::_object;
double VxQuadTree::_objectLeftEdge = 0, VxQuadTree::_objectTopEdge = 0;
double VxQuadTree::_objectRightEdge = 0, VxQuadTree::_objectBottomEdge = 0;
int32_t VxQuadTree::_list = A_LIST;
bool VxQuadTree::_useBothLists = false;
VxProcessCallback VxQuadTree::_processingCallback;
VxNotifyCallback VxQuadTree::_notifyCallback;
VxLinkedList::Ptr VxQuadTree::_iterator;
double VxQuadTree::_objectHullX = 0, VxQuadTree::_objectHullY = 0;
double VxQuadTree::_objectHullWidth = 0, VxQuadTree::_objectHullHeight = 0;
double VxQuadTree::_checkObjectHullX = 0, VxQuadTree::_checkObjectHullY = 0;
double VxQuadTree::_checkObjectHullWidth = 0, VxQuadTree::_checkObjectHullHeight = 0;
std::vector<VxQuadTree::Ptr> VxQuadTree::_cache;

namespace {
// The rectangle covering an object's start and end positions of this step; false for a
// destroyed object (it has no last position).
bool sweptHull(const VxObject& object, double& x, double& y, double& width, double& height) {
    // An object 16 wide that moved from x = 100 to 130 gets x = 100 and width 16 + 30 = 46,
    // reaching its right edge at 146. Fast objects are thus paired with what they passed on the
    // way.
    if (!object.last) return false;
    x = std::min(object.x, object.last->x());
    y = std::min(object.y, object.last->y());
    width = object.get_width() + std::fabs(object.x - object.last->x());
    height = object.get_height() + std::fabs(object.y - object.last->y());
    return true;
}
}  // namespace

VxQuadTree::VxQuadTree(double X, double Y, double Width, double Height, VxQuadTree* Parent) : VxRect() {
    set(X, Y, Width, Height);
    reset(X, Y, Width, Height, Parent);
}

VxQuadTree::Ptr VxQuadTree::recycle(double X, double Y, double Width, double Height, VxQuadTree* Parent) {
    if (_cache.empty()) return std::make_shared<VxQuadTree>(X, Y, Width, Height, Parent);
    Ptr node = std::move(_cache.back());
    _cache.pop_back();
    _NUM_CACHED_QUAD_TREES = static_cast<int32_t>(_cache.size());
    // A reused node goes through the same reset as a new one, so nothing of its former tree
    // remains.
    node->reset(X, Y, Width, Height, Parent);
    return node;
}

void VxQuadTree::clearCache() {
    _cache.clear();
    _NUM_CACHED_QUAD_TREES = 0;
}

void VxQuadTree::reset(double X, double Y, double Width, double Height, VxQuadTree* Parent) {
    exists = true;
    set(X, Y, Width, Height);
    // Head and tail start as the same empty cell, so append() always has a tail to look at.
    _headA = _tailA = VxLinkedList::recycle();
    _headB = _tailB = VxLinkedList::recycle();
    if (Parent) {
        // A child created late gets the objects already placed in its parent.
        for (int32_t list : {A_LIST, B_LIST})
            for (auto cell = Parent->head(list); cell && cell->object; cell = cell->next)
                append(tail(list), cell->object);
    } else {
        // At least 1: a smaller size (no or too many divisions) would subdivide without end.
        _min = std::max(1.0, std::floor((width + height) / (2.0 * std::max(divisions, 1))));
    }
    // An 800 by 600 root with 6 divisions has a limit of floor(1400 / 12) = 116: nodes of 200 by
    // 150 may still split, their 100 by 75 children may not. One side above the limit is enough.
    _canSubdivide = width > _min || height > _min;
    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
    _leftEdge = x;
    _rightEdge = x + width;
    _topEdge = y;
    _bottomEdge = y + height;
    _halfWidth = width * 0.5;
    _halfHeight = height * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _midpointY = _topEdge + _halfHeight;
}

void VxQuadTree::load(const std::shared_ptr<VxBasic>& objectOrGroup1, const std::shared_ptr<VxBasic>& objectOrGroup2,
                      VxNotifyCallback notifyCallback, VxProcessCallback processCallback) {
    add(objectOrGroup1, A_LIST);
    // Without a second argument, list A is tested against itself.
    _useBothLists = objectOrGroup2 != nullptr;
    if (_useBothLists) add(objectOrGroup2, B_LIST);
    _notifyCallback = std::move(notifyCallback);
    _processingCallback = std::move(processCallback);
}

void VxQuadTree::add(const std::shared_ptr<VxBasic>& objectOrGroup, int32_t list) {
    // Kept in static state because addObject() and addToList() read it at every depth.
    _list = list;
    auto group = VxGroupBase::resolveGroup(objectOrGroup);
    if (!group) {
        addMember(objectOrGroup);
        return;
    }
    int32_t length = group->slotCount();
    for (int32_t i = 0; i < length; ++i) {
        auto member = group->slotAt(i);
        // Empty slots are skipped, and so is a nested group that does not exist, with all its
        // members.
        if (!member || !member->exists) continue;
        if (VxGroupBase::resolveGroup(member))
            add(member, list);
        else
            addMember(member);
    }
}

void VxQuadTree::addMember(const std::shared_ptr<VxBasic>& member) {
    auto object = std::dynamic_pointer_cast<VxObject>(member);
    // Anything that is not a VxObject, or that cannot collide, never enters the tree.
    if (!object || !object->exists || object->allowCollisions == 0) return;
    _object = object;
    _objectLeftEdge = object->x;
    _objectTopEdge = object->y;
    _objectRightEdge = object->x + object->get_width();
    _objectBottomEdge = object->y + object->get_height();
    addObject();
}

void VxQuadTree::addObject() {
    // The object stays here if the node is too small to split or lies wholly under the object, as
    // splitting would then separate nothing.
    if (!_canSubdivide || (_leftEdge >= _objectLeftEdge && _rightEdge <= _objectRightEdge &&
                           _topEdge >= _objectTopEdge && _bottomEdge <= _objectBottomEdge)) {
        addToList();
        return;
    }
    // The comparisons are strict, so an object that touches a midline or the node's edge falls
    // through to the overlap tests below.
    bool inTop = _objectTopEdge > _topEdge && _objectBottomEdge < _midpointY;
    bool inBottom = _objectTopEdge > _midpointY && _objectBottomEdge < _bottomEdge;
    if (_objectLeftEdge > _leftEdge && _objectRightEdge < _midpointX) {
        if (inTop) return addToChild(_northWestTree, _leftEdge, _topEdge);
        if (inBottom) return addToChild(_southWestTree, _leftEdge, _midpointY);
    }
    if (_objectLeftEdge > _midpointX && _objectRightEdge < _rightEdge) {
        if (inTop) return addToChild(_northEastTree, _midpointX, _topEdge);
        if (inBottom) return addToChild(_southEastTree, _midpointX, _midpointY);
    }
    // Straddles a midline: into every quadrant it overlaps.
    bool left = _objectRightEdge > _leftEdge && _objectLeftEdge < _midpointX;
    bool right = _objectRightEdge > _midpointX && _objectLeftEdge < _rightEdge;
    bool top = _objectBottomEdge > _topEdge && _objectTopEdge < _midpointY;
    bool bottom = _objectBottomEdge > _midpointY && _objectTopEdge < _bottomEdge;
    // In a 200 by 200 node at (0, 0), an object spanning x 90 to 110 and y 10 to 30 goes to both
    // upper quadrants. Two such objects can meet in each, so a pair may reach the callbacks more
    // than once per pass. An object outside all four quadrants is dropped.
    if (left && top) addToChild(_northWestTree, _leftEdge, _topEdge);
    if (right && top) addToChild(_northEastTree, _midpointX, _topEdge);
    if (right && bottom) addToChild(_southEastTree, _midpointX, _midpointY);
    if (left && bottom) addToChild(_southWestTree, _leftEdge, _midpointY);
}

void VxQuadTree::addToChild(Ptr& child, double childX, double childY) {
    // Children are made on demand. Passing this node as the parent copies its lists into the new
    // child, before the current object is added.
    if (!child) child = recycle(childX, childY, _halfWidth, _halfHeight, this);
    child->addObject();
}

void VxQuadTree::append(VxLinkedList::Ptr& tail, const std::shared_ptr<VxObject>& object) {
    // Only the first object finds the tail cell free; later ones get a new cell. The tail is a
    // reference, so the node's own pointer moves along.
    if (tail->object) {
        tail->next = VxLinkedList::recycle();
        tail = tail->next;
    }
    tail->object = object;
}

void VxQuadTree::addToList() {
    append(tail(_list), _object);
    if (!_canSubdivide) return;
    // Existing children receive the object too, and later ones copy it on creation. Each node's
    // list therefore includes what covers its ancestors, and execute() need not compare across
    // levels.
    for (auto* child : {&_northWestTree, &_northEastTree, &_southEastTree, &_southWestTree})
        if (*child) (*child)->addToList();
}

bool VxQuadTree::execute() {
    bool processed = false;
    if (_headA->object) {
        for (auto cell = _headA; cell; cell = cell->next) {
            _object = cell->object;
            // With one list the walk starts behind the object, so a, b, c gives a-b, a-c and b-c
            // without mirrored pairs. With two lists each A object meets the whole of B.
            _iterator = _useBothLists ? _headB : cell->next;
            // Checked again although addMember() did so, because a callback earlier in the pass
            // may have changed the object.
            if (_object && _object->exists && _object->allowCollisions > 0 && _iterator && _iterator->object &&
                overlapNode())
                processed = true;
        }
    }
    for (auto* child : {&_northWestTree, &_northEastTree, &_southEastTree, &_southWestTree})
        if (*child && (*child)->execute()) processed = true;
    return processed;
}

bool VxQuadTree::overlapNode() {
    if (!sweptHull(*_object, _objectHullX, _objectHullY, _objectHullWidth, _objectHullHeight)) return false;
    bool processed = false;
    for (; _iterator; _iterator = _iterator->next) {
        auto checkObject = _iterator->object;
        // The same object can be in both lists and must not be paired with itself.
        if (!checkObject || checkObject == _object || !checkObject->exists || checkObject->allowCollisions <= 0)
            continue;
        if (!sweptHull(*checkObject, _checkObjectHullX, _checkObjectHullY, _checkObjectHullWidth,
                       _checkObjectHullHeight))
            continue;
        // Strict comparisons: hulls that only share an edge do not overlap.
        if (_objectHullX + _objectHullWidth > _checkObjectHullX &&
            _objectHullX < _checkObjectHullX + _checkObjectHullWidth &&
            _objectHullY + _objectHullHeight > _checkObjectHullY &&
            _objectHullY < _checkObjectHullY + _checkObjectHullHeight) {
            // Without a processing callback each hull overlap counts. If it returns false, the
            // pair neither counts nor reaches the notify callback.
            if (!_processingCallback || _processingCallback(_object, checkObject)) {
                processed = true;
                if (_notifyCallback) _notifyCallback(_object, checkObject);
            }
        }
    }
    return processed;
}

void VxQuadTree::destroy() {
    if (!exists) return;
    _headA = VxDestroyUtil::destroy(_headA);
    _headB = VxDestroyUtil::destroy(_headB);
    _tailA = _tailB = nullptr;
    _northWestTree = VxDestroyUtil::destroy(_northWestTree);
    _northEastTree = VxDestroyUtil::destroy(_northEastTree);
    _southWestTree = VxDestroyUtil::destroy(_southWestTree);
    _southEastTree = VxDestroyUtil::destroy(_southEastTree);
    // Clearing the static state releases the object and whatever the callbacks hold. It also ends
    // the pass for the whole tree, so this must not run during execute().
    _object = nullptr;
    _iterator = nullptr;
    _processingCallback = nullptr;
    _notifyCallback = nullptr;
    exists = false;
    // Only a node owned by a shared_ptr can be cached; any other is just emptied.
    if (auto self = std::static_pointer_cast<VxQuadTree>(weak_from_this().lock())) {
        _cache.push_back(std::move(self));
        _NUM_CACHED_QUAD_TREES = static_cast<int32_t>(_cache.size());
    }
}

}  // namespace vx
