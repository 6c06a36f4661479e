// VxG.overlap and collide: a quad tree pass over two objects or groups, the current
// screen by default.
#include <utility>

#include "engine/camera/VxObject.h"
#include "engine/collision/VxQuadTree.h"
#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/game/VxState.h"

namespace vx {

bool VxG::overlap(const std::shared_ptr<VxBasic>& objectOrGroup1, const std::shared_ptr<VxBasic>& objectOrGroup2,
                  VxNotifyCallback notifyCallback, VxProcessCallback processCallback) {
    // The tree's working state is shared by all nodes: a pass started from a callback
    // would wreck the running one.
    static bool running = false;
    if (running) {
        trace("VxG.overlap: refused inside a callback of a running pass");
        return false;
    }
    std::shared_ptr<VxBasic> first = objectOrGroup1 ? objectOrGroup1 : get_state();
    std::shared_ptr<VxBasic> second = objectOrGroup2 == first ? nullptr : objectOrGroup2;
    VxQuadTree::divisions = worldDivisions;
    auto tree = VxQuadTree::recycle(worldBounds->x, worldBounds->y, worldBounds->width, worldBounds->height);
    // The tree goes back to the cache even when a callback throws.
    struct Pass {
        VxQuadTree::Ptr tree;
        bool& running;
        ~Pass() {
            tree->destroy();
            running = false;
        }
    } pass{tree, running};
    running = true;
    tree->load(first, second, std::move(notifyCallback), std::move(processCallback));
    return tree->execute();
}

bool VxG::collide(const std::shared_ptr<VxBasic>& objectOrGroup1, const std::shared_ptr<VxBasic>& objectOrGroup2,
                  VxNotifyCallback notifyCallback) {
    return overlap(objectOrGroup1, objectOrGroup2, std::move(notifyCallback), &VxObject::separate);
}

}  // namespace vx
