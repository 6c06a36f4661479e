/*
 * Keeps an ordered, owning list of children and their parent and stage links in step with it.
 * Adding links the child to its parent before the events go out, while removing sends the events
 * first and unlinks afterwards. Listeners can change the tree in between, so both paths look again
 * at the parent or index before they go on. Bounds and hit tests recurse through the same list.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/display/Stage.h"
#include "platform/display/TransformRect.h"

namespace platform {

namespace {

// The subtree in pre-order, held so that listeners may drop nodes while it is walked.
void collectSubtree(const std::shared_ptr<DisplayObject>& object, std::vector<std::shared_ptr<DisplayObject>>& out) {
    out.push_back(object);
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(object.get()))
        for (const auto& child : container->children()) collectSubtree(child, out);
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // Children may outlive the container through other shared pointers, so their back pointers
    // must be cleared. No removal events are sent here.
    for (auto& child : children_) {
        child->parent_ = nullptr;
        setStageLink(*child, nullptr);
    }
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
    int index = numChildren();
    // A child already here frees its own slot, so the last index is one lower: 2 instead of 3 with
    // three children.
    if (child && child->parent_ == this) --index;
    return addChildAt(std::move(child), index);
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
    if (!child) throw std::invalid_argument("addChild: null child");
    if (child.get() == this) throw std::invalid_argument("addChild: an object cannot contain itself");
    // A cycle would make the walks up the parents and down the children endless, so it is refused
    // before any link changes.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get()); asContainer && asContainer->contains(this))
        throw std::invalid_argument("addChild: an object cannot go inside its own subtree");

    // Reordering sends no events and leaves the stage link alone. An index past the end is capped
    // to the last slot, but a negative one still throws in setChildIndex.
    if (child->parent_ == this) {
        setChildIndex(child.get(), std::min(index, numChildren() - 1));
        return child.get();
    }
    // Checked before the child leaves its old parent, so a bad index throws with both containers
    // unchanged.
    if (index < 0 || index > numChildren()) throw std::out_of_range("child index out of range");
    if (child->parent_) {
        child->parent_->removeChild(child.get());
        // A removal listener that placed the child again wins; one may also have
        // changed this container.
        if (child->parent_) return child.get();
        index = std::min(index, numChildren());
    }
    children_.insert(children_.begin() + index, child);
    // Linked before the dispatch, so that "added" bubbles up through this container.
    child->parent_ = this;
    Event added(Event::ADDED, true);
    child->dispatchEvent(added);
    // An "added" listener may have moved the child on.
    if (child->parent_ == this && stage()) enterStage(child, stage());
    return child.get();
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChild(DisplayObject* child) {
    int index = getChildIndex(child);
    if (index < 0) throw std::invalid_argument("not a child of this container");
    // Keeps the child alive through the listeners and the erase, even if this container was its
    // only owner.
    std::shared_ptr<DisplayObject> held = children_[index];
    Event removed(Event::REMOVED, true);
    held->dispatchEvent(removed);
    // Runs while the stage link still stands, so listeners can reach the stage. It is skipped when
    // a "removed" listener has already moved the child elsewhere.
    if (held->stage_ && held->parent_ == this) announceLeave(held);
    // Listeners may have moved or removed it already.
    index = getChildIndex(child);
    // Links are cleared only if the child is still here; one that a listener moved keeps those its
    // new parent set. Siblings may have shifted too, so the first index cannot be reused.
    if (index >= 0) {
        children_.erase(children_.begin() + index);
        held->parent_ = nullptr;
        setStageLink(*held, nullptr);
    }
    return held;
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("child index out of range");
    return removeChild(children_[index].get());
}

// Takes the last child each time and looks at the list anew, so children that listeners add
// meanwhile are removed as well.
void DisplayObjectContainer::removeChildren() {
    while (!children_.empty()) removeChild(children_.back().get());
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const { return getChildPtrAt(index).get(); }

std::shared_ptr<DisplayObject> DisplayObjectContainer::getChildPtrAt(int index) const {
    if (index < 0 || index >= numChildren()) throw std::out_of_range("child index out of range");
    return children_[index];
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
    // With duplicate names the lowest index wins; deeper descendants are not searched.
    for (const auto& child : children_)
        if (child->name() == name) return child.get();
    return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return static_cast<int>(i);
    return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
    int from = getChildIndex(child);
    if (from < 0) throw std::invalid_argument("not a child of this container");
    if (index < 0 || index >= numChildren()) throw std::out_of_range("child index out of range");
    auto held = children_[from];
    children_.erase(children_.begin() + from);
    // index is the final position, counted after the erase: moving 0 to 2 in A, B, C gives B, C,
    // A.
    children_.insert(children_.begin() + index, std::move(held));
}

void DisplayObjectContainer::swapChildren(DisplayObject* a, DisplayObject* b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0) throw std::invalid_argument("not a child of this container");
    std::swap(children_[ia], children_[ib]);
}

void DisplayObjectContainer::swapChildrenAt(int indexA, int indexB) {
    if (indexA < 0 || indexA >= numChildren() || indexB < 0 || indexB >= numChildren())
        throw std::out_of_range("child index out of range");
    std::swap(children_[indexA], children_[indexB]);
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
    for (const DisplayObject* node = object; node; node = node->parent_)
        if (node == this) return true;
    return false;
}

void DisplayObjectContainer::setStageLink(DisplayObject& object, Stage* stage) {
    object.stage_ = stage;
    if (auto* container = dynamic_cast<DisplayObjectContainer*>(&object))
        for (auto& child : container->children_) setStageLink(*child, stage);
}

void DisplayObjectContainer::enterStage(const std::shared_ptr<DisplayObject>& object, Stage* stage) {
    // The whole subtree is linked before the first event, so a listener on a parent already finds
    // its descendants on the stage.
    setStageLink(*object, stage);
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    collectSubtree(object, nodes);
    for (auto& node : nodes) {
        // A listener may already have taken a later node off the stage.
        if (node->stage_ != stage) continue;
        Event event(Event::ADDED_TO_STAGE);
        node->dispatchEvent(event);
    }
}

void DisplayObjectContainer::announceLeave(const std::shared_ptr<DisplayObject>& object) {
    Stage* stage = object->stage_;
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    collectSubtree(object, nodes);
    for (auto& node : nodes) {
        // A node that a listener took out with removeChild had its event during that call;
        // skipping it here avoids a second one.
        if (node->stage_ != stage) continue;
        Event event(Event::REMOVED_FROM_STAGE);
        node->dispatchEvent(event);
    }
}

Rectangle DisplayObjectContainer::boundsIn(const Matrix& contentToSpace) const {
    if (scrollRect()) return DisplayObject::boundsIn(contentToSpace);
    Rectangle box = transformRect(contentBounds(), contentToSpace);
    for (const auto& child : children_) {
        // Each child gets the full map to the wanted space. Transforming a finished box again
        // would enlarge it under rotation. Invisible children count too.
        Matrix m = child->contentMatrix();
        m.concat(contentToSpace);
        box = box.unionWith(child->boundsIn(m));
    }
    return box;
}

bool DisplayObjectContainer::hitsAt(const Point& stagePoint) const {
    Point local;
    // A hidden container, or a point outside its window, rules out all its children at once.
    if (!reachable(stagePoint, local)) return false;
    if (std::any_of(children_.begin(), children_.end(), [&](const auto& c) { return c->hitsAt(stagePoint); }))
        return true;
    return hitTestContent(local.x, local.y);
}

DisplayObject* DisplayObjectContainer::pointerTargetAt(const Point& stagePoint) {
    Point local;
    if (!reachable(stagePoint, local)) return nullptr;
    if (!mouseChildren_) return takesPointer() && hitsAt(stagePoint) ? this : nullptr;
    // Higher indexes are drawn later and lie on top, so the search runs backwards.
    for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
        DisplayObject& child = **it;
        if (auto* container = dynamic_cast<DisplayObjectContainer*>(&child)) {
            // Null means that nothing in that container took the pointer, so the search goes on to
            // the siblings below.
            if (DisplayObject* target = container->pointerTargetAt(stagePoint)) return target;
        } else if (child.hitsAt(stagePoint)) {
            // When neither this child nor the container takes the pointer, the hit falls through
            // to lower siblings.
            if (child.mouseEnabled() && child.isInteractive()) return &child;
            // A shape or bitmap counts for its container.
            if (takesPointer()) return this;
        }
    }
    // The container's own drawing lies beneath its children, so it is tested last.
    return takesPointer() && hitTestContent(local.x, local.y) ? this : nullptr;
}

}  // namespace platform
