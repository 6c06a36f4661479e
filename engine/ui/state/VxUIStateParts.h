#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/interfaces/IHasRootUI.h"
#include "engine/ui/interfaces/IVxUIState.h"
#include "platform/runtime/Xml.h"

namespace vx {

class IFireTongue;
class VxState;
class VxUI;
class VxUICursor;
class VxUITooltip;
class VxUITooltipManager;

// What the UI screen and the UI sub-screen share: the root layout, the tooltip manager,
// the optional cursor, texts, focus and the rebuild after a resize.
class VxUIStateParts : public IVxUIState, public IHasRootUI {
public:
    using TextFallback = std::function<std::string(const std::string& flag, const std::string& context, bool safe)>;

    // Taken by every UI screen and sub-screen as its tongue in create, when set.
    static std::shared_ptr<IFireTongue> static_tongue;

    bool destroyed = false;
    std::shared_ptr<VxUICursor> cursor;
    std::shared_ptr<VxUITooltipManager> tooltips;
    // Id of the layout document; empty for none.
    std::string _xml_id;
    bool _makeCursor = false;
    std::shared_ptr<IFireTongue> _tongue;
    bool reload_ui_on_resize = false;
    TextFallback getTextFallback;

    const std::shared_ptr<VxUI>& ui() const override { return _ui; }
    bool reloadPending() const { return _reload; }

    void forceFocus(bool b, const std::shared_ptr<VxSprite>& thing) override;
    std::shared_ptr<VxUITooltipManager> get_tooltips() const override { return tooltips; }
    std::shared_ptr<VxUICursor> get_cursor() const override { return cursor; }
    std::shared_ptr<IFireTongue> get_tongue() const override { return _tongue; }

    // The cursor's callback; nothing here.
    virtual void onCursorEvent(const std::string& code, const std::shared_ptr<VxSprite>& widget);
    std::string getText(const std::string& flag, const std::optional<std::string>& context = "ui",
                        bool safe = true) const;
    void cleanup();
    // A cursor that reports to onCursorEvent.
    std::shared_ptr<VxUICursor> createCursor();
    // Replaces the root layout by a new one loaded again from the layout id.
    virtual void reloadUI() = 0;
    // Hooks that do nothing here.
    void onShowTooltip(const std::shared_ptr<VxUITooltip>&) {}
    void resizeScreen(double, double) {}

protected:
    // A layout whose events come to `owner`.
    virtual std::shared_ptr<VxUI> createUI(const platform::XmlNode& data, std::weak_ptr<IEventGetter> owner,
                                           std::weak_ptr<VxUI> parent, std::shared_ptr<IFireTongue> tongue,
                                           const std::string& liveFilePath) = 0;
    // Tongue, cursor, tooltips, root layout and its document, cursor widgets, tooltips init.
    void createParts(std::weak_ptr<VxState> state, std::weak_ptr<VxState> subState);
    // The tooltips, then a pending rebuild whose countdown has run out.
    void updateParts(double elapsed);
    void scheduleReload(int width, int height, int countdown);
    // A new root layout; without a layout id it is loaded with no document when `loadEmpty`.
    void reloadParts(bool loadEmpty);
    // One step that reads the layout document; a fault of the document is reported with
    // `failure`, never thrown on.
    void layoutStep(const std::string& failure, const std::function<void()>& step);
    void destroyUI();
    void destroyTooltips();

    std::shared_ptr<VxUI> _ui;
    bool _reload = false;
    int _reload_countdown = 0;

private:
    // The screen these parts belong to.
    VxState& screen();
    void makeRootUI();
};

}  // namespace vx
