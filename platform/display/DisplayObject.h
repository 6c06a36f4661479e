#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/display/BitmapFilter.h"
#include "platform/display/EventDispatcher.h"
#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Object.h"

namespace platform {

class DisplayObjectContainer;
class Stage;

// A node of the display tree. Held by std::shared_ptr (create with std::make_shared);
// a parent owns its children, the parent and stage links are plain back pointers.
class DisplayObject : public Object, public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;
    std::string className() const override { return "DisplayObject"; }

    double x() const { return x_; }
    double y() const { return y_; }
    void setX(double v) { x_ = v; }
    void setY(double v) { y_ = v; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    void setScaleX(double v) { scaleX_ = v; }
    void setScaleY(double v) { scaleY_ = v; }
    // Degrees, kept in (-180, 180].
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    // The colour transform's alpha multiplier, kept within 0..1.
    double alpha() const { return colorTransform_.alphaMultiplier; }
    void setAlpha(double v);
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    BlendMode blendMode() const { return blendMode_; }
    void setBlendMode(BlendMode m) { blendMode_ = m; }
    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    // Shows only this rectangle of the object's own space, moved to its origin.
    const std::optional<Rectangle>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<Rectangle> r) { scrollRect_ = r; }
    // Includes alpha (alphaMultiplier).
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& ct) { colorTransform_ = ct; }
    // Filters run over the rendered image of the object and its children, in order.
    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList filters) { filters_ = std::move(filters); }

    // Size of the bounds in the parent's space; a write changes the scale.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Whether the object (or, for containers, its children) can be the target of mouse
    // and touch events.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    DisplayObjectContainer* parent() const { return parent_; }
    Stage* stage() const { return stage_; }

    // Scale, rotation, then position: this object's space to its parent's.
    Matrix transformMatrix() const;
    // Space in which graphics and children are placed: transformMatrix after the
    // scrollRect offset.
    Matrix contentMatrix() const;
    // Content space to stage (or tree root) space.
    Matrix worldMatrix() const;
    // Colour transforms (alpha included) combined up the tree.
    ColorTransform worldColorTransform() const;
    double worldAlpha() const;
    // Visible itself and every ancestor visible.
    bool worldVisible() const;

    Point localToGlobal(const Point& p) const;
    Point globalToLocal(const Point& p) const;
    // Pointer position in content space (0, 0 when not on a stage).
    double mouseX() const;
    double mouseY() const;

    // Bounds of the object and its children in the space of `space` (null: its own
    // content space). With a scrollRect only the window counts.
    Rectangle getBounds(const DisplayObject* space) const;
    // Whether a stage point falls inside the bounds (shapeFlag false) or the drawn
    // content (shapeFlag true) of the object or its children.
    bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

    // Bounds of what the object draws itself, in content space; empty when none.
    virtual Rectangle contentBounds() const { return {}; }
    // Whether the content-space point lies on what the object draws itself.
    virtual bool hitTestContent(double localX, double localY) const;
    // Whether the object can itself be a pointer-event target (containers, text fields);
    // a hit on a non-interactive one (shape, bitmap) goes to its parent.
    virtual bool isInteractive() const { return false; }

protected:
    // Bounds of the subtree, given the map from content space to the wanted space.
    virtual Rectangle boundsIn(const Matrix& contentToSpace) const;
    // Whether a stage point lies on what this subtree draws (visible parts, clipped).
    virtual bool hitsAt(const Point& stagePoint) const;
    // Visible and, with a scrollRect, the stage point inside its window. Gives the point
    // in content space.
    bool reachable(const Point& stagePoint, Point& local) const;
    void listenerPresenceChanged(const std::string& type, bool present) override;
    EventDispatcher* bubbleParent() const override;

private:
    friend class DisplayObjectContainer;

    double x_ = 0, y_ = 0;
    double scaleX_ = 1, scaleY_ = 1;
    double rotation_ = 0;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    BlendMode blendMode_ = BlendMode::NORMAL;
    std::string name_;
    std::optional<Rectangle> scrollRect_;
    ColorTransform colorTransform_;
    FilterList filters_;
    DisplayObjectContainer* parent_ = nullptr;
    Stage* stage_ = nullptr;
};

}  // namespace platform
