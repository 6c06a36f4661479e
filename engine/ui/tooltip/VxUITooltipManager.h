#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/VxBasic.h"
#include "engine/math/VxPoint.h"
#include "engine/ui/tooltip/VxUITooltipInfo.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxObject;
class VxSprite;
class VxState;
class VxUITooltip;

// The box is placed by `anchor` against `object` instead of the hovered widget.
struct TooltipFixedPosition {
    Anchor::Ptr anchor;
    std::shared_ptr<VxObject> object;
};

// One registered widget: its hover detector, hover time and what its tooltip shows. The
// detector is the widget itself when it is a UI button, else an invisible UI button laid
// over the widget (kept by the entry). Widgets are held weakly: the manager drops the
// entry once its widget is freed.
class VxUITooltipEntry : public IVxDestroyable {
public:
    VxUITooltipEntry(const std::shared_ptr<VxSprite>& btn, TooltipInfo::Ptr data,
                     const std::shared_ptr<VxSprite>& obj = nullptr);

    // The widget described, when it is not itself a UI button.
    std::weak_ptr<VxSprite> obj;
    // The hover detector (a sprite that is an IVxUIButton).
    std::weak_ptr<VxSprite> btn;
    double count = 0;
    TooltipInfo::Ptr data;
    bool enabled = true;
    bool sticky = false;

    // The widget (or the button widget) was freed.
    bool gone() const;
    // Drops the widget, the button and the data's anchor and style.
    void destroy() override;

private:
    bool hasObj_ = false;
    std::shared_ptr<VxSprite> ownButton_;
};

// The tooltips of one screen or sub-screen: one entry per widget, hover time counted per
// entry, and one shared box shown for the hovered widget, flipped when it leaves the screen.
class VxUITooltipManager : public IVxDestroyable {
public:
    // Keeps the state when one is given, else the sub-state.
    VxUITooltipManager(std::weak_ptr<VxState> state = {}, std::weak_ptr<VxState> subState = {});

    bool autoFlipAnchor = true;
    Anchor::Ptr defaultAnchor;
    TooltipStyle::Ptr defaultStyle;
    // Hover time in seconds before a tooltip shows.
    double delay = 0.1;
    bool _init = false;
    std::vector<std::shared_ptr<VxUITooltipEntry>> list;
    std::shared_ptr<VxUITooltip> tooltip;
    int current = -1;
    VxPoint lastPosition;
    // The owning screen, or the owning sub-screen when there is no screen.
    std::weak_ptr<VxState> state;
    std::weak_ptr<VxState> subState;

    // The owner's "default:tooltip" definition becomes the default style.
    void init();
    // Registers the widget, or gives its entry new data. A widget that is no UI button gets
    // an invisible button over it, added to the owner, which tests the pointer on every
    // camera with the widget's scroll factor.
    void add(const std::shared_ptr<VxSprite>& thing, const TooltipInfo::Ptr& data);
    void remove(const std::shared_ptr<VxSprite>& thing);
    void clear();
    void update(double elapsed);
    void show(int index);
    void hide(int index);
    void hideCurrent();
    bool isVisible() const { return current >= 0; }
    int findThing(const std::shared_ptr<VxSprite>& thing) const;
    // The entry describing `thing` (not a button widget); -1 when none.
    int findObj(const std::shared_ptr<VxSprite>& thing) const;
    // The entry whose hover detector is `btn`; -1 when none.
    int findBtn(const std::shared_ptr<VxSprite>& btn) const;
    bool enableTooltipFor(const std::shared_ptr<VxSprite>& thing, bool enabled);
    void showTooltipFor(const std::shared_ptr<VxSprite>& thing, bool show = true);
    void stickyTooltipFor(const std::shared_ptr<VxSprite>& thing, bool sticky = true);
    bool doesCurrentTooltipBelongTo(const std::shared_ptr<VxSprite>& thing, bool children = true) const;
    // Mirrors the anchor (the box's own when null) on each axis the box leaves the screen on.
    bool checkAutoFlip(VxUITooltip& box, Anchor::Ptr& anchor) const;
    void destroy() override;

    const std::optional<TooltipFixedPosition>& get_fixedPosition() const { return _fixedPosition; }
    const std::optional<TooltipFixedPosition>& set_fixedPosition(const std::optional<TooltipFixedPosition>& value);
    bool get_showTooltipArrow() const { return _showTooltipArrow; }
    bool set_showTooltipArrow(bool value);
    VxCameraList set_cameras(VxCameraList value);

    std::shared_ptr<VxState> owner() const;

private:
    void dropEntry(size_t index);

    std::optional<TooltipFixedPosition> _fixedPosition;
    bool _showTooltipArrow = false;
    VxCameraList _cameras;
};

}  // namespace vx
