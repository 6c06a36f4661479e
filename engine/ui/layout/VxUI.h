#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/VxPoint.h"
#include "engine/ui/interfaces/IEventGetter.h"
#include "engine/ui/interfaces/VxUIEventBus.h"
#include "engine/ui/layout/Anchor.h"
#include "engine/ui/util/BorderDef.h"
#include "engine/ui/util/FontDef.h"
#include "engine/ui/util/Rounding.h"
#include "engine/ui/util/VxUILayoutText.h"
#include "engine/ui/widgets/VxUIGroup.h"
#include "platform/runtime/Dynamic.h"
#include "platform/runtime/Xml.h"

namespace platform {
class BitmapData;
}

namespace vx {

class VxUISprite;
class VxUICheckBox;
class VxUIRadioGroup;
class VxUIText;
class VxUIInputText;
class VxUILine;
class VxUIRegion;
class VxUITileTest;
class VxUIBar;
class VxUINumericStepper;
class VxUIDropDownMenu;
class VxUITabMenu;
class VxText;
class ButtonLabelStyle;
class VxUI9SliceSprite;
struct TooltipInfo;

// A condition of a "load_if" variable test: the variable, the operator and the value.
struct VxUIVarCondition {
    std::string variable;
    std::string op;
    std::string value;
};

// Size limits of a widget node; a field left empty is not applied.
struct SizeLimits {
    std::optional<double> min_width, min_height, max_width, max_height;
};

// One arithmetic step of a layout value: "<left><op><operand>".
struct VxUIOperation {
    std::string left;
    std::string op;
    double operand = 0;
    bool isPoint = false;
};

// A screen's UI layout: a group that keeps its widgets, groups, definitions, variables and
// modes in registries (asked locally first, then up the chain of parent layouts), and the
// static event bus that routes widget events to the deepest open screen.
// Made with VxSprite::create; the registries exist from construction.
class VxUI : public VxUIGroup, public IEventGetter, public VxUILayoutText, public VxUIEventBus {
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
    // A child layout of this one, sharing its tongue and live file path. The other
    // arguments are taken and not used.
    std::shared_ptr<VxUI> createUI(const Xml& data = {}, const std::weak_ptr<IEventGetter>& eventGetter = {},
                                   const std::shared_ptr<VxUI>& parent = nullptr,
                                   const std::shared_ptr<IFireTongue>& tongue = nullptr,
                                   const std::string& liveFilePath = "");
    // Stores the tongue and hands it to the nested layouts, also those inside groups.
    std::shared_ptr<IFireTongue> set_tongue(std::shared_ptr<IFireTongue> tongue) override;
    // Builds one widget node (merged with its templates); null when it makes no widget.
    Widget loadThing(const std::string& nodeName, const Xml& data) { return _loadThing(nodeName, data); }
    // The node over a deep copy of the definition: the node's attributes win, its children
    // come first (or, with combineUniqueChildren, lend their attributes to a lone namesake).
    static Xml consolidateData(const Xml& data, const Xml& definition, bool combineUniqueChildren = false);
    // The element taken out of its parent.
    static Xml unparentXML(const Xml& element);
    // The node's first child element of that name; empty when it has none.
    static Xml firstNamed(const Xml& node, const std::string& name);
    // The integer of each comma-separated piece; 0 for a piece that is no number.
    static std::vector<int32_t> intParts(const std::string& text);

    // -- value expressions
    int32_t screenWidth() const;
    double screenHeight() const;
    static int32_t thisWidth();
    static int32_t thisHeight();
    double getAssetProperty(int index, const std::string& target, const std::string& str) const;
    std::optional<VxUIOperation> _getOperation(const std::string& str) const;
    static double _doOperation(double value, const std::string& op, double operand);
    double _getStretch(int index, const std::string& target, std::string str) const;
    double _getDataSize(const std::string& target, const std::string& str, double def = 0) const;
    // `thing` is the widget being anchored; the coordinate does not depend on it.
    double _getAnchorPos(const Widget& thing, const std::string& axis, const std::string& str) const;
    static Rounding getRound(const Xml& data, const std::string& def = "");
    static double doRound(double value, Rounding round);
    double _loadWidth(const Xml& data, double def = 10, const std::string& str = "width",
                      const std::string& roundDefault = "") const;
    double _loadHeight(const Xml& data, double def = 10, const std::string& str = "height",
                       const std::string& roundDefault = "") const;
    double _loadX(const Xml& data, double def = 0) const { return _loadWidth(data, def, "x"); }
    double _loadY(const Xml& data, double def = 0) const { return _loadHeight(data, def, "y"); }
    double _loadPointSize(const Xml& data);
    std::optional<SizeLimits> calcMaxMinSize(const Xml& data, std::optional<double> width = std::nullopt,
                                             std::optional<double> height = std::nullopt) const;
    double pointX() const { return _pointX; }
    double pointY() const { return _pointY; }
    // A layout value's whole part: NaN gives 0, values beyond the 32-bit range saturate.
    static int32_t wholePart(double value);

    // -- placement
    void _loadPosition(const Xml& data, const Widget& thing) const;
    Anchor::Ptr _loadAnchor(const Xml& data) const;
    // `onLoad` is accepted for callers that pass it; it changes nothing.
    void _alignThing(const Xml& data, bool onLoad = false);
    void _doAlign(const std::vector<std::string>& objects, const std::string& axis, double spacing, bool resize,
                  const VxPoint& bounds, bool allowGrow = true, bool allowShrink = true);
    static Widget _center(const Widget& thing, bool x = true, bool y = true);
    static void _delta(const Widget& thing, double dx = 0, double dy = 0);

    // -- changes, resizing and failure checks
    void _changeThing(const Xml& data);
    void _changeParamsThing(const Xml& data);
    static void _resizeThing(const Widget& thing, const SizeLimits& bounds);
    static VxPoint::Ptr getResizeRatio(const Xml& data, int defaultAxis = 1);
    static VxPoint::Ptr _loadCompass(const Xml& data, const std::string& att = "resize_point");
    bool _checkFailure(const Xml& data);
    // Resizes a widget that can be resized; false for any other.
    static bool resizeWidget(const Widget& thing, double width, double height);
    static bool isResizable(const Widget& thing);

    // -- scaled image sources
    std::string loadScaledSrc(const Xml& data, const std::string& attName = "src",
                              const std::string& scaleName = "scale", int tileW = 1, int tileH = 1);
    static bool loadSmooth(const Xml& data, bool def = false);
    double _loadScale(const Xml& data, double def = 1, const std::string& str = "scale") const;
    double _loadScaleX(const Xml& data, double def = 1) const { return _loadWidth(data, def, "scale_x", "none"); }
    double _loadScaleY(const Xml& data, double def = 1) const { return _loadHeight(data, def, "scale_y", "none"); }
    static std::optional<std::vector<int32_t>> load9SliceSprite_scaleSub(std::optional<std::vector<int32_t>> slice9,
                                                                         const Xml& data, const std::string& src,
                                                                         const std::string& srcString = "src");
    void addToScaledAssets(const std::string& key);

    // -- builders
    std::shared_ptr<VxUISprite> _loadSprite(const Xml& data);
    std::shared_ptr<VxUI9SliceSprite> _load9SliceSprite(const Xml& data, const std::string& loadCode = "");
    static int _loadTileRule(const Xml& data);
    Widget _loadButton(const Xml& data, bool attachParams = true, bool isToggle = false,
                       const std::string& load_code = "");
    std::shared_ptr<VxUICheckBox> _loadCheckBox(const Xml& data);
    std::shared_ptr<VxUIRadioGroup> _loadRadioGroup(const Xml& data);
    std::shared_ptr<VxUIText> _loadText(const Xml& data);
    std::shared_ptr<VxText> getVxText(const std::string& key, bool recursive = true) const;
    std::shared_ptr<VxUIInputText> _loadInputText(const Xml& data);
    std::shared_ptr<VxUISprite> _loadBox(const Xml& data);
    std::shared_ptr<VxUILine> _loadLine(const Xml& data);
    std::shared_ptr<VxUIRegion> _loadRegion(const Xml& data);
    std::shared_ptr<VxUITileTest> _loadTileTest(const Xml& data);
    std::shared_ptr<VxUIBar> _loadBar(const Xml& data);
    // The part of the image inside "x,y,w,h"; the whole image for a text of other than four parts.
    static std::shared_ptr<platform::BitmapData> _loadBitmapRect(const std::string& source,
                                                                 const std::string& rect_str);
    std::shared_ptr<VxUINumericStepper> _loadNumericStepper(const Xml& data, bool attachParams = true);
    std::shared_ptr<VxUIDropDownMenu> _loadDropDownMenu(const Xml& data);
    std::shared_ptr<VxUITabMenu> _loadTabMenu(const Xml& data);
    // Styles the label of a button or check box from the node's "text" child; the label styled, or null.
    std::shared_ptr<VxText> formatButtonText(const Xml& data, const Widget& button) const;
    std::shared_ptr<ButtonLabelStyle> getLabelStyleFromData(const Xml& data) const;
    std::shared_ptr<ButtonLabelStyle> getLabelStyleFromDefinition(const std::string& key, bool recursive = true) const;

    // -- tooltips
    void _loadTooltip(const Widget& thing, const Xml& data) const;
    std::shared_ptr<TooltipInfo> _loadTooltipData(const Xml& node) const;
    void _loadTooltipText(const Xml& node, const std::string& attribute, TooltipInfo& info) const;
    void _loadTooltipStyle(const Xml& node, TooltipInfo& info) const;
    // The node's font and text border with their sizes evaluated as layout values.
    FontDef _loadFontDef(const Xml& data) const;
    BorderDef _loadBorder(const Xml& data) const;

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
    bool addAsset(const Widget& widget, const std::string& id, const std::string& groupId = "", bool recursive = false);
    std::shared_ptr<VxUIGroup> addGroup(const std::string& id, std::shared_ptr<VxUIGroup> group = nullptr);
    void setSuperIndex(const std::shared_ptr<VxUI>& layout) { _superIndexUI = layout; }
    std::shared_ptr<VxUI> superIndex() const { return _superIndexUI.lock(); }
    void replaceInGroup(const Widget& oldWidget, const Widget& replacement, bool splice = false);
    Widget replaceAsset(const std::string& id, const Widget& replacement, bool centerX = true, bool centerY = true,
                        bool destroyOld = true);
    Widget removeAsset(const std::string& id, bool destroy = true);
    void _addTags(const std::vector<std::string>& tags, const std::string& id);

    // -- showing and ordering
    void showAsset(const std::string& id, bool visible, std::optional<bool> active = std::nullopt);
    void showGroup(const std::string& id, bool visible, std::optional<bool> active = std::nullopt);
    void showThing(const std::string& id, bool visibility = true, std::optional<bool> active = std::nullopt);
    bool toggleShow(const std::string& id);
    void sendToFront(const std::string& id, bool recursive = true);
    void sendToBack(const std::string& id, bool recursive = true);

    // -- focus and resources
    Widget get_focus() const { return _focus.lock(); }
    // The old focus loses it, then the new one gains it; a drop-down menu with focus holds
    // every other clickable widget of the layout off the pointer.
    Widget set_focus(const Widget& widget);
    void onFocus(const Widget& widget);
    void onFocusLost(const Widget& widget);
    // Clickable widgets take `suppress` (all but `exception` when it is a drop-down menu);
    // groups pass it to their members.
    static void setWidgetSuppression(const Widget& widget, const Widget& exception, bool suppress = true);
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
    static void _tongueSet(const std::vector<std::shared_ptr<VxSprite>>& members,
                           const std::shared_ptr<IFireTongue>& tongue);
    void resetIndexes();
    // "inject" nodes replaced by the documents they name; unreadable ones, cycles and
    // injections past the layout tree's budget dropped with a message.
    void injectDocuments(const Xml& data);
    // The layout at the top of the parent chain, and how many parents lie above this one.
    const VxUI& rootLayout() const;
    int nestingDepth() const;
    // Definitions, point size and defaults of the "include" documents.
    void loadIncludes(const Xml& data);
    // Definitions and "default:" templates of the document, taken out of it.
    void loadTemplates(const Xml& data);
    void _loadSub(const Xml& node, int iteration = 0);
    Widget _loadThing(const std::string& nodeName, const Xml& data);
    Xml _loadThingGetInfo(const Xml& data) const;
    // Widgets of the node kinds this layout builds; null for the others, and for a node whose
    // size no screen can use (refused with a message).
    Widget buildWidget(const std::string& nodeName, const Xml& data);
    // Why the sizes of the node or of its parts are refused, or the node itself past the tree's
    // widget count; none when they fit, and the node and its area are then counted against
    // the layout tree's budgets.
    std::optional<std::string> sizeRefusal(const Xml& data) const;
    // Node kinds that have a builder here (a null result makes no widget).
    static bool isBuilderNode(const std::string& name);
    void _loadGlobals(const Xml& data, const Widget& thing) const;
    Widget _loadLayout(const Xml& data);
    void _loadCursor(const Xml& data);
    void _postLoadThing(const std::string& nodeName, const Xml& data);
    // Size and place a widget again once every widget exists.
    void postLoadWidget(const Xml& data, const Widget& thing);
    void loadScreenRegion(const Xml& data);
    // The "text" and "label" of a change node on a text or labelled widget.
    void changeTexts(const Xml& data, const Widget& thing) const;
    static void setWidgetParams(const Widget& thing, const platform::Dynamic& params);
    // The widget a tooltip is registered for: a check box's inner button, else the widget.
    static Widget tooltipTarget(const Widget& thing);
    // The screen's own group for a "custom" group node; null: a plain group.
    std::shared_ptr<VxUIGroup> customGroup(const std::string& custom);
    // Nodes that set the layout up rather than build a widget.
    static bool isLayoutSetup(const std::string& name);
    // The default mode (the first "mode" node marked is_default), then "finish_load".
    void _postLoad(const Xml& data, const std::optional<std::string>& defaultMode);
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
    double _pointX = 1.0;
    double _pointY = 1.0;
    std::vector<Xml> _failure_checks;
    // None after cleanup: nothing more is recorded.
    std::optional<std::vector<std::string>> _assetsToCleanUp = std::vector<std::string>{};
    std::optional<std::vector<std::string>> _scaledAssets = std::vector<std::string>{};
    // Documents injected, widgets and widget area asked for so far in this layout tree (counted
    // on the root).
    mutable int _injections = 0;
    mutable int _widgetsRequested = 0;
    mutable double _areaRequested = 0;
};

}  // namespace vx
