#pragma once
#include <memory>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object with ordered children (index 0 drawn first). Adding a child that
// has a parent moves it. Inside addChild the child gets "added" (bubbling) and then,
// when the container is on a stage, "addedToStage" reaches the child and then each of
// its descendants, parents before children. removeChild sends "removed" and then
// "removedFromStage" the same way, before the child leaves.
//
// Errors (programming faults): std::invalid_argument for a null child, a child that
// is not here, or adding an object into itself or its own subtree; std::out_of_range
// for a bad index.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer() = default;
    ~DisplayObjectContainer() override;
    std::string className() const override { return "DisplayObjectContainer"; }

    DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
    DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
    // Returns the removed child (kept alive for the caller).
    std::shared_ptr<DisplayObject> removeChild(DisplayObject* child);
    std::shared_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* getChildAt(int index) const;
    std::shared_ptr<DisplayObject> getChildPtrAt(int index) const;
    DisplayObject* getChildByName(const std::string& name) const;
    // -1 when not a child.
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(DisplayObject* child, int index);
    void swapChildren(DisplayObject* a, DisplayObject* b);
    void swapChildrenAt(int indexA, int indexB);
    // True for itself and for any descendant.
    bool contains(const DisplayObject* object) const;

    const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

    // Whether children can be pointer-event targets.
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    bool isInteractive() const override { return true; }

    // Topmost object in this subtree that takes a pointer event at the stage point
    // (null: none). Objects with mouseEnabled false are passed through; with
    // mouseChildren false a hit on a child goes to the container.
    DisplayObject* pointerTargetAt(const Point& stagePoint);

protected:
    Rectangle boundsIn(const Matrix& contentToSpace) const override;
    bool hitsAt(const Point& stagePoint) const override;

private:
    friend class DisplayObject;
    friend class Stage;

    // Links a new child subtree to this container's stage and fires "addedToStage".
    static void enterStage(const std::shared_ptr<DisplayObject>& object, Stage* stage);
    // Fires "removedFromStage" over a subtree still on its stage.
    static void announceLeave(const std::shared_ptr<DisplayObject>& object);
    static void setStageLink(DisplayObject& object, Stage* stage);
    bool takesPointer() const { return mouseEnabled() && isInteractive(); }

    std::vector<std::shared_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace platform
