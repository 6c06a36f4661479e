#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/addons/VxTransitionableState.h"
#include "engine/ui/state/VxUIStateParts.h"

namespace vx {

// Base of the game's screens: a root UI layout (the screen receives its events), a tooltip
// manager, an optional widget cursor, and the hook through which widgets report.
class VxUIState : public VxTransitionableState, public VxUIStateParts {
public:
    explicit VxUIState(TransitionData::Ptr transIn = nullptr, TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "VxUIState"; }

    bool hideCursorOnSubstate = false;

    // Layout first, then the in-transition.
    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void openSubState(std::shared_ptr<VxSubState> subState) override;
    void closeSubState() override;
    // With reload_ui_on_resize: the layout is rebuilt on the next update.
    void onResize(int width, int height) override;

    // Every widget event of the screen arrives here; nothing in the base.
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                  const platform::Dynamic& data, const platform::Dynamic& params) override;
    platform::Dynamic getRequest(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                 const platform::Dynamic& data, const platform::Dynamic& params) override;
    // The cursor's codes arrive as events, the widget as sender.
    void onCursorEvent(const std::string& code, const std::shared_ptr<VxSprite>& widget) override;
    // Given to the root layout, or kept for the next one made when there is none yet.
    void setUIVariable(const std::string& key, const std::string& value);
    // Drops the variables kept for the next layout.
    void _cleanupUIVars();
    void loadUIFromData(const platform::XmlNode& data);
    void reloadUI() override;
    // A layout whose events come to `owner`; it takes the variables set before it existed.
    std::shared_ptr<VxUI> createUI(const platform::XmlNode& data = {}, std::weak_ptr<IEventGetter> owner = {},
                                   std::weak_ptr<VxUI> parent = {}, std::shared_ptr<IFireTongue> tongue = nullptr,
                                   const std::string& liveFilePath = "") override;

private:
    bool _cursorHidden = false;
    std::optional<std::map<std::string, std::string>> _ui_vars;
};

}  // namespace vx
