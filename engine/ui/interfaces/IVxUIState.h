#pragma once
#include <memory>

#include "engine/ui/interfaces/IEventGetter.h"

namespace vx {

class IFireTongue;
class VxSprite;
class VxUICursor;
class VxUITooltipManager;

// A screen or sub-screen that receives widget events from the bus.
class IVxUIState : public IEventGetter {
public:
    // Gives the widget input focus (true) or clears it (false).
    virtual void forceFocus(bool b, const std::shared_ptr<VxSprite>& thing) = 0;
    virtual std::shared_ptr<VxUITooltipManager> get_tooltips() const = 0;
    virtual std::shared_ptr<VxUICursor> get_cursor() const = 0;
    virtual std::shared_ptr<IFireTongue> get_tongue() const = 0;
};

}  // namespace vx
