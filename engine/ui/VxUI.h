#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/VxUIGroup.h"
#include "engine/ui/VxUILayoutText.h"
#include "engine/ui/interfaces/IEventGetter.h"
#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Xml.h"

namespace vx {

class IVxUIState;

// A condition of a "load_if" variable test: the variable, the operator and the value.
struct VxUIVarCondition {
    std::string variable;
    std::string op;
    std::string value;
};

// A screen's UI layout: a group that keeps its widgets, groups, definitions, variables and
// modes in registries (asked locally first, then up the chain of parent layouts), and the
// static event bus that routes widget events to the deepest open screen.
// Made with VxSprite::create; the registries exist from construction.
class VxUI : public VxUIGroup, public IEventGetter, public VxUILayoutText {
public:
    using Xml = platform::XmlNode;
    using Widget = std::shared_ptr<VxSprite>;
    using Variables = std::map<std::string, std::string>;

    // The document is loaded once the layout is made; the event getter and the parent
    // are referred to, not owned.
    explicit VxUI(Xml data = {}, std::weak_ptr<IEventGetter> ptr = {}, std::weak_ptr<VxUI> superIndex = {},
                  std::shared_ptr<IFireTongue> tongue = nullptr, std::string liveFilePath = "",
                  const Variables* variables = nullptr);
    std::string className() const override { return "VxUI"; }

    bool do_safe_input_delay = true;
    double safe_input_delay_time = 0.01;
    bool failed = false;
    double failed_by = 0;
    std::string liveFilePath;
    // Widget lists in cursor order.
    std::vector<std::vector<Widget>> cursorLists;

    // -- the event bus (static): the deepest open screen, when it is a UI screen
    static std::shared_ptr<IVxUIState> getLeafUIState();
    static void event(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                      const platform::Dynamic& data, const platform::Dynamic& params = {});
    static void forceFocus(bool b, const Widget& thing);
    static platform::Dynamic request(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                     const platform::Dynamic& data, const platform::Dynamic& params);

    // -- events of this layout, forwarded to its own event getter
    void getEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                  const platform::Dynamic& data, const platform::Dynamic& params) override;
    void callEvent(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                   const platform::Dynamic& data, const platform::Dynamic& params);
    platform::Dynamic getRequest(const std::string& name, const std::shared_ptr<platform::Object>& sender,
                                 const platform::Dynamic& data, const platform::Dynamic& params) override;

    // -- loading
    // Fresh registries (variables kept), then the document's definitions, defaults, variables,
    // modes and groups; the default mode is set and "finish_load" sent. Without a document
    // only "finish_load" is sent.
    void load(const Xml& data);
    bool postLoaded() const { return _postLoaded; }
    // A child layout of this one, sharing its tongue and live file path.
    std::shared_ptr<VxUI> createUI(const Xml& data = {});

    // -- registries: lookups
    Widget getAsset(const std::string& id, bool recursive = true) const;
    bool hasAsset(const std::string& id, bool recursive = true) const;
    std::shared_ptr<VxUIGroup> getGroup(const std::string& id, bool recursive = true) const;
    std::vector<Widget> getAllAssets() const;
    std::vector<std::string> getAssetKeys() const;
    std::optional<std::vector<Widget>> getAssetsWithTag(const std::string& tag) const;
    // This layout's own group whose members hold the widget (found by id when not given).
    std::shared_ptr<VxUIGroup> getAssetGroup(const std::string& id = "", Widget widget = nullptr) const;
    // Whether the layout's event getter is the deepest open screen.
    bool get_isRoot() const;
    Xml getDefinition(const std::string& key, bool recursive = true) const;

    // -- registries: adding and replacing
    bool addAsset(const Widget& widget, const std::string& id, const std::string& groupId = "",
                  bool recursive = false);
    std::shared_ptr<VxUIGroup> addGroup(const std::string& id, std::shared_ptr<VxUIGroup> group = nullptr);
    void setSuperIndex(const std::shared_ptr<VxUI>& layout) { _superIndexUI = layout; }
    std::shared_ptr<VxUI> superIndex() const { return _superIndexUI.lock(); }
    void replaceInGroup(const Widget& oldWidget, const Widget& replacement, bool splice = false);
    Widget replaceAsset(const std::string& id, const Widget& replacement, bool centerX = true, bool centerY = true,
                        bool destroyOld = true);
    Widget removeAsset(const std::string& id, bool destroy = true);
    void addTags(const std::vector<std::string>& tags, const std::string& id);

    // -- showing and ordering
    void showAsset(const std::string& id, bool visible, std::optional<bool> active = std::nullopt);
    void showGroup(const std::string& id, bool visible, std::optional<bool> active = std::nullopt);
    void showThing(const std::string& id, bool visibility = true, std::optional<bool> active = std::nullopt);
    bool toggleShow(const std::string& id);
    void sendToFront(const std::string& id, bool recursive = true);
    void sendToBack(const std::string& id, bool recursive = true);

    // -- focus and resources
    Widget get_focus() const { return _focus.lock(); }
    Widget set_focus(const Widget& widget);
    void addToCleanup(const std::string& key);
    // Frees the bitmap-cache entries of this layout; the owning screen calls it.
    void cleanup();

    // -- variables, modes and params
    void setVariable(const std::string& key, const std::string& value);
    std::optional<std::string> getVariable(const std::string& key, bool recursive = true) const;
    bool checkVariable(const std::string& key, const std::string& value, const std::string& type,
                       const std::string& op = "==", bool recursive = true) const;
    static std::optional<VxUIVarCondition> parseVarValue(const std::string& text);
    Xml getMode(const std::string& key, bool recursive = true) const;
    void setMode(const std::string& modeId, const std::string& targetId = "");
    const std::string& get_currMode() const { return _curr_mode; }
    const std::string& set_currMode(const std::string& mode);
    // The node's "param" children as an array of values in sort order; null without any.
    static platform::Dynamic getParams(const Xml& node);
    static int sortParams(int32_t a, int32_t b) { return a < b ? -1 : a > b ? 1 : 0; }

    // -- load conditions and conditional attribute changes
    bool _loadTest(const Xml& node) const;
    bool _loadTestSub(const Xml& node) const;
    Xml applyNodeConditionals(const Xml& node) const;
    Xml applyNodeChanges(const Xml& node, const std::string& conditionName) const;

    // Holds members back for a moment after creation, then updates them.
    void update(double elapsed) override;
    // Empties the registries and drops its links, then destroys the members.
    void destroy() override;

protected:
    void postConstruct() override;

private:
    void resetIndexes();
    // Definitions and "default:" templates of the document, taken out of it.
    void loadTemplates(const Xml& data);
    // The screen's own group for a "custom" group node; null: a plain group.
    std::shared_ptr<VxUIGroup> customGroup(const std::string& custom);
    // Nodes that set the layout up rather than build a widget.
    static bool isLayoutSetup(const std::string& name);
    // The default mode (the first "mode" node marked is_default), then "finish_load".
    void _postLoad(const std::optional<std::string>& defaultMode);
    void _onFinishLoad();
    void _sendTo(const Widget& widget, int direction);
    std::shared_ptr<IEventGetter> eventGetter() const { return _ptr.lock(); }

    Xml _pendingData;
    Xml _data;
    bool _postLoaded = false;
    bool _passingPostLoad = false;
    std::weak_ptr<VxSprite> _focus;
    std::map<std::string, std::shared_ptr<VxUIGroup>> _group_index;
    std::map<std::string, Widget> _asset_index;
    std::map<std::string, std::vector<std::string>> _tag_index;
    std::map<std::string, Xml> _definition_index;
    Variables _variable_index;
    std::map<std::string, Xml> _mode_index;
    std::string _curr_mode;
    std::weak_ptr<IEventGetter> _ptr;
    std::weak_ptr<VxUI> _superIndexUI;
    double _safe_input_delay_elapsed = 0;
    std::vector<std::string> _assetsToCleanUp;
    std::vector<std::string> _scaledAssets;
};

}  // namespace vx
