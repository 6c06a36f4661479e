#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/VxPoint.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxObject;

// Steers an object through a list of nodes at a constant speed: each step it sets the
// object's velocity towards the current node and snaps the object onto a node it reaches.
// Attached through the object's `path`, which updates it while `active`.
class VxPath : public IVxDestroyable {
public:
    using NodeList = std::shared_ptr<std::vector<VxPoint::Ptr>>;

    static constexpr int32_t FORWARD = 0x000000;
    static constexpr int32_t BACKWARD = 0x000001;
    static constexpr int32_t LOOP_FORWARD = 0x000010;
    static constexpr int32_t LOOP_BACKWARD = 0x000100;
    static constexpr int32_t YOYO = 0x001000;
    static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
    static constexpr int32_t VERTICAL_ONLY = 0x100000;

    // Scratch space shared by all paths for the object's reference point.
    static VxPoint _point;

    // Copies the list (the points themselves are shared).
    explicit VxPath(const NodeList& nodes = nullptr);

    bool active = false;
    std::weak_ptr<VxObject> object;  // set and cleared by the object's path setter
    NodeList _nodes;
    double speed = 0;
    double angle = 0;  // degrees, 0 up, clockwise
    bool autoCenter = true;
    std::function<void(VxPath&)> onComplete;
    int32_t nodeIndex = 0;
    bool finished = false;
    int32_t _mode = FORWARD;
    int32_t _inc = 1;
    bool _autoRotate = false;
    std::optional<bool> _wasObjectImmovable;
    bool _firstUpdate = false;

    VxPath& start(const NodeList& nodes = nullptr, double speed = 100, int32_t mode = FORWARD, bool autoRotate = false,
                  bool nodesAsReference = false);
    VxPath& restart();
    VxPath& setProperties(double speed = 100, int32_t mode = FORWARD, bool autoRotate = false);
    VxPath& setNode(int32_t nodeIndex);
    // Snaps to the current node, moves on and handles the ends; the new current node or null.
    VxPoint::Ptr advancePath(bool snap = true);
    void calculateVelocity(const VxPoint& node, bool horizontalOnly, bool verticalOnly);
    virtual void update(double elapsed);
    VxPath& cancel();
    void onEnd();
    VxPath& reset();

    VxPath& add(double x, double y);
    VxPath& addAt(double x, double y, int32_t index);
    VxPath& addPoint(const VxPoint::Ptr& node, bool asReference = false);
    VxPath& addPointAt(const VxPoint::Ptr& node, int32_t index, bool asReference = false);
    VxPoint::Ptr remove(const VxPoint::Ptr& node);
    VxPoint::Ptr removeAt(int32_t index);
    VxPoint::Ptr head() const;
    VxPoint::Ptr tail() const;
    const NodeList& get_nodes() const { return _nodes; }
    // A null list changes nothing; any other becomes the node list itself.
    const NodeList& set_nodes(const NodeList& nodes);

    // Returns every node to the point pool and drops the references; safe twice.
    void destroy() override;

private:
    std::size_t count() const { return _nodes ? _nodes->size() : 0; }
    VxPoint::Ptr nodeAt(int32_t index) const;
    void insertAt(VxPoint::Ptr node, int32_t index);
    // Writes the object's reference point into _point.
    void computeReferencePoint(const VxObject& obj) const;
};

}  // namespace vx
