#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/addons/VxTransitionableState.h"
#include "engine/ui/interfaces/IVxUIState.h"
#include "platform/runtime/Xml.h"

namespace vx {

class IFireTongue;
class VxUI;
class VxUICursor;
class VxUITooltipManager;

// Base of the game's screens: a root UI layout (the screen receives its events), a tooltip
// manager, an optional widget cursor, and the hook through which widgets report.
class VxUIState : public VxTransitionableState, public IVxUIState {
public:
    using TextFallback = std::function<std::string(const std::string& flag, const std::string& context, bool safe)>;

    // Taken by every UI screen as its tongue in create, when set.
    static std::shared_ptr<IFireTongue> static_tongue;

    explicit VxUIState(TransitionData::Ptr transIn = nullptr, TransitionData::Ptr transOut = nullptr);
    std::string className() const override { return "VxUIState"; }

    bool destroyed = false;
    std::shared_ptr<VxUICursor> cursor;
    bool hideCursorOnSubstate = false;
    std::shared_ptr<VxUITooltipManager> tooltips;
    // Id of the layout document; empty for none.
    std::string _xml_id;
    bool _makeCursor = false;
    std::shared_ptr<IFireTongue> _tongue;
    bool reload_ui_on_resize = false;
    TextFallback getTextFallback;

    const std::shared_ptr<VxUI>& ui() const { return _ui; }
    bool reloadPending() const { return _reload; }

    void create() override;
    void update(double elapsed) override;
    void destroy() override;
    void openSubState(std::shared_ptr<VxSubState> subState) override;
    void closeSubState() override;
    void onResize(int width, int height) override;

    // Every widget event of the screen arrives here; nothing in the base.
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                  const platform::Dynamic& data, const platform::Dynamic& params) override;
    platform::Dynamic getRequest(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                 const platform::Dynamic& data, const platform::Dynamic& params) override;
    void forceFocus(bool b, const std::shared_ptr<VxSprite>& thing) override;
    std::shared_ptr<VxUITooltipManager> get_tooltips() const override { return tooltips; }
    std::shared_ptr<VxUICursor> get_cursor() const override { return cursor; }
    std::shared_ptr<IFireTongue> get_tongue() const override { return _tongue; }

    void onCursorEvent(const std::string& code, const std::shared_ptr<VxSprite>& widget);
    std::shared_ptr<VxUICursor> createCursor();
    // A layout whose events come to `owner`; it takes the variables set before it existed.
    std::shared_ptr<VxUI> createUI(const platform::XmlNode& data = {}, std::weak_ptr<IEventGetter> owner = {},
                                   std::weak_ptr<VxUI> parent = {}, std::shared_ptr<IFireTongue> tongue = nullptr,
                                   const std::string& liveFilePath = "");
    // Given to the root layout, or kept for the next one made when there is none yet.
    void setUIVariable(const std::string& key, const std::string& value);
    void loadUIFromData(const platform::XmlNode& data);
    void cleanup();
    std::string getText(const std::string& flag, const std::optional<std::string>& context = "ui",
                        bool safe = true) const;
    // Replaces the root layout by a new one loaded again from the layout id.
    void reloadUI();

private:
    std::shared_ptr<VxUI> makeRootUI();
    std::weak_ptr<IEventGetter> selfGetter();
    void _cleanupUIVars() { _ui_vars.reset(); }

    bool _cursorHidden = false;
    std::optional<std::map<std::string, std::string>> _ui_vars;
    std::shared_ptr<VxUI> _ui;
    bool _reload = false;
    int _reload_countdown = 0;
};

}  // namespace vx
