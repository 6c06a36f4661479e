#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/collision/VxLinkedList.h"
#include "engine/core/VxOverlapCallbacks.h"
#include "engine/math/VxRect.h"

namespace vx {

class VxBasic;
class VxObject;

// Broad phase of overlap passes: objects are placed in the deepest node they fit in, and
// pairs sharing a node whose swept hulls overlap go to the callbacks. The working state of
// a pass is class-wide, so one pass must end before the next starts. Nodes come from a
// cache of their own.
class VxQuadTree : public VxRect {
public:
    using Ptr = std::shared_ptr<VxQuadTree>;

    static constexpr int32_t A_LIST = 0;
    static constexpr int32_t B_LIST = 1;

    // Set before a pass; sets the smallest node size.
    static int32_t divisions;
    static int32_t _NUM_CACHED_QUAD_TREES;

    VxQuadTree(double X, double Y, double Width, double Height, VxQuadTree* Parent = nullptr);

    bool exists = true;

    // The most recently cached node, reset with the arguments, or a new one.
    static Ptr recycle(double X, double Y, double Width, double Height, VxQuadTree* Parent = nullptr);
    static void clearCache();

    void reset(double X, double Y, double Width, double Height, VxQuadTree* Parent = nullptr);
    // Fills list A from the first argument and, when given, list B from the second.
    void load(const std::shared_ptr<VxBasic>& objectOrGroup1, const std::shared_ptr<VxBasic>& objectOrGroup2 = nullptr,
              VxNotifyCallback notifyCallback = nullptr, VxProcessCallback processCallback = nullptr);
    // Adds an object, or every object of a group (recursively), to list `list`.
    void add(const std::shared_ptr<VxBasic>& objectOrGroup, int32_t list);
    // Runs the tests; true when any pair counted.
    bool execute();
    // Returns this node, its lists and its descendants to the caches; safe twice.
    void destroy() override;

private:
    void addMember(const std::shared_ptr<VxBasic>& member);
    void addObject();
    void addToChild(Ptr& child, double childX, double childY);
    void addToList();
    bool overlapNode();
    VxLinkedList::Ptr& head(int32_t list) { return list == A_LIST ? _headA : _headB; }
    VxLinkedList::Ptr& tail(int32_t list) { return list == A_LIST ? _tailA : _tailB; }
    static void append(VxLinkedList::Ptr& tail, const std::shared_ptr<VxObject>& object);

    bool _canSubdivide = false;
    VxLinkedList::Ptr _headA, _tailA, _headB, _tailB;
    Ptr _northWestTree, _northEastTree, _southEastTree, _southWestTree;
    double _leftEdge = 0, _rightEdge = 0, _topEdge = 0, _bottomEdge = 0;
    double _halfWidth = 0, _halfHeight = 0, _midpointX = 0, _midpointY = 0;

    // Smallest node size, a whole number (kept as a double: huge world bounds must not overflow).
    static double _min;
    static std::shared_ptr<VxObject> _object;
    static double _objectLeftEdge, _objectTopEdge, _objectRightEdge, _objectBottomEdge;
    static int32_t _list;
    static bool _useBothLists;
    static VxProcessCallback _processingCallback;
    static VxNotifyCallback _notifyCallback;
    static VxLinkedList::Ptr _iterator;
    static double _objectHullX, _objectHullY, _objectHullWidth, _objectHullHeight;
    static double _checkObjectHullX, _checkObjectHullY, _checkObjectHullWidth, _checkObjectHullHeight;
    // Top of the node cache at the back.
    static std::vector<Ptr> _cache;
};

}  // namespace vx
