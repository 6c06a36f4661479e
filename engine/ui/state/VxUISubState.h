#pragma once
#include <memory>
#include <string>

#include "engine/game/VxSubState.h"
#include "engine/ui/state/VxUIStateParts.h"

namespace vx {

// A sub-screen with its own root UI layout and tooltips (no transitions). Widget events
// reach it when it is the deepest open screen, and stop there.
class VxUISubState : public VxSubState, public VxUIStateParts {
public:
    explicit VxUISubState(uint32_t bgColor = 0);
    std::string className() const override { return "VxUISubState"; }

    // Also shows the mouse pointer and takes the parent UI screen's reload_ui_on_resize.
    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    // With reload_ui_on_resize: the layout is rebuilt on the fifth update.
    void onResize(int width, int height) override;

    void getEvent(const std::string&, const std::shared_ptr<platform::Object>&, const platform::Dynamic&,
                  const platform::Dynamic&) override {}
    platform::Dynamic getRequest(const std::string&, const std::shared_ptr<platform::Object>&, const platform::Dynamic&,
                                 const platform::Dynamic&) override {
        return {};
    }
    void reloadUI() override;
    // A layout whose events come to `owner`.
    std::shared_ptr<VxUI> createUI(const platform::XmlNode& data = {}, std::weak_ptr<IEventGetter> owner = {},
                                   std::weak_ptr<VxUI> parent = {}, std::shared_ptr<IFireTongue> tongue = nullptr,
                                   const std::string& liveFilePath = "") override;
    // The scroll factor of every member of the root layout, then of the layout itself.
    void forceScrollFactor(double X, double Y);
};

}  // namespace vx
