#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/graphics/VxGraphicAsset.h"
#include "engine/ui/buttons/VxTypedButton.h"
#include "engine/ui/interfaces/ICursorPointable.h"
#include "engine/ui/interfaces/IHasParams.h"
#include "engine/ui/interfaces/IResizable.h"
#include "engine/ui/interfaces/IVxUIButton.h"
#include "engine/ui/interfaces/IVxUIClickable.h"
#include "engine/ui/interfaces/IVxUIWidget.h"

namespace platform {
class BitmapData;
}

namespace vx {

// The UI button: skins built from stacked strips, one image per state or nine-slice images
// at any size (cached under keys that spell out their inputs), toggling with three more
// states, per-state label colours and visibility, a centred label, and its four mouse
// events sent to the UI event bus. T is the label's sprite type.
// Made with VxSprite::create<VxUITypedButton<T>>(x, y, onClick).
template <class T>
class VxUITypedButton : public VxTypedButton<T>,
                        public IVxUIButton,
                        public IVxUIWidget,
                        public IVxUIClickable,
                        public IHasParams,
                        public IResizable,
                        public ICursorPointable {
public:
    using Base = VxTypedButton<T>;
    using BitmapPtr = std::shared_ptr<platform::BitmapData>;
    using Slice = std::vector<int32_t>;
    using SliceList = std::vector<std::optional<Slice>>;
    using Color = std::optional<uint32_t>;

    static inline const std::string CLICK_EVENT = "click_button";
    static inline const std::string OVER_EVENT = "over_button";
    static inline const std::string DOWN_EVENT = "down_button";
    static inline const std::string OUT_EVENT = "out_button";
    static constexpr const char* AMBIGUOUS_ERROR =
        "Ambiguous situation! If you only provide one asset, you MUST provide src_w and src_h. Otherwise I can't "
        "tell if it's a stacked set of frames or a single frame.";

    explicit VxUITypedButton(double x = 0, double y = 0, VxButtonEvent::Callback onClick = nullptr);
    std::string className() const override { return "VxUITypedButton"; }

    double resize_ratio = -1;
    int resize_ratio_axis = 1;
    VxPoint::Ptr resize_point;
    int tile = 0;
    bool has_toggle = false;
    bool toggled = false;
    std::shared_ptr<VxInput> inputOver = std::make_shared<VxInput>(0);
    Color up_color, over_color, down_color, up_toggle_color, over_toggle_color, down_toggle_color;
    bool up_visible = true, over_visible = true, down_visible = true;
    bool up_toggle_visible = true, over_toggle_visible = true, down_toggle_visible = true;
    std::shared_ptr<T> toggle_label;
    bool round_labels = true;
    bool autoResizeLabel = false;
    bool _autoCleanup = true;
    std::vector<std::string> _assetsToCleanup;
    bool _no_graphic = false;
    int _src_w = 0, _src_h = 0;
    std::vector<int32_t> _frame_indeces;
    std::optional<SliceList> _slice9_arrays;
    std::optional<std::vector<std::string>> _slice9_assets;
    VxPoint::Ptr _centerLabelOffset = VxPoint::get(0, 0);

    // Skins.
    void loadGraphicSlice9(std::optional<std::vector<std::string>> assets = std::nullopt, int width = 80,
                           int height = 20, std::optional<SliceList> slice9 = std::nullopt, int tile = 0,
                           double resizeRatio = -1, bool toggle = false, int src_w = 0, int src_h = 0,
                           std::optional<std::vector<int32_t>> frameIndices = std::nullopt);
    void loadGraphicsUpOverDown(const VxGraphicAsset& asset, std::optional<bool> toggle = std::nullopt,
                                const std::optional<std::string>& key = std::nullopt);
    void loadGraphicsMultiple(const std::vector<std::string>& assets, const std::string& key = "");
    BitmapPtr grabButtonFrame(const BitmapPtr& strip, int state, bool toggle = false, int width = 0, int height = 0,
                              const std::optional<std::string>& key = std::nullopt);
    static BitmapPtr assembleButtonFrames(const BitmapPtr& up, const BitmapPtr& over, const BitmapPtr& down);
    static BitmapPtr combineToggleBitmaps(const BitmapPtr& normal, const BitmapPtr& toggled);
    static BitmapPtr getBmp(const VxGraphicAsset& asset);
    void copyGraphic(const VxUITypedButton& other);

    // Size and label.
    void resize(double width, double height) override { doResize(width, height, true); }
    virtual void doResize(double width, double height, bool rebuild = true);
    void autoCenterLabel() override;
    void setCenterLabelOffset(double x, double y) { _centerLabelOffset->set(x, y); }
    VxPoint::Ptr getCenterLabelOffset() const { return VxPoint::get(_centerLabelOffset->x(), _centerLabelOffset->y()); }
    void setAllLabelOffsets(double x, double y);
    std::shared_ptr<T> fetchAndShowCorrectLabel();

    // Toggle, style and flags.
    bool set_toggled(bool value) override;
    std::shared_ptr<T> set_toggle_label(const std::shared_ptr<T>& value);
    virtual void copyStyle(const VxUITypedButton& other);
    void forceStateHandler(const std::string& event) override;
    bool get_justMousedOver() const override { return inputOver->get_justPressed(); }
    bool get_justMousedOut() const override { return inputOver->get_justReleased(); }
    bool get_mouseIsOver() const override { return inputOver->get_pressed() || inputOver->get_justPressed(); }
    bool get_mouseIsOut() const override { return inputOver->get_released() || inputOver->get_justReleased(); }
    void addToCleanup(const std::string& key);
    void cleanup();

    // Overrides of the engine button.
    void update(double elapsed) override;
    void updateButton() override;
    void updateStatusAnimation() override;
    void draw() override;
    bool set_visible(bool value) override;
    double set_x(double value) override;
    double set_y(double value) override;
    void graphicLoaded() override;
    void onUpHandler() override;
    void onDownHandler() override;
    void onOverHandler() override;
    void onOutHandler() override;
    void destroy() override;

protected:
    void postConstruct() override;
    // Shows the label for the state with its visibility and colour, then sends the event.
    void afterHandler(bool visibleFlag, const Color& color, const std::string& event);
    // The label at the centring offset plus the status offset, rounded when asked.
    void placeLabel(VxSprite& label);
    // The width used to centre a label (a text label's field width).
    virtual double labelCentringWidth(const T& label) const;

private:
    // Loads the finished skin bitmap under key (frames w x h).
    void loadSkin(const BitmapPtr& skin, const std::string& key, int w, int h);
    void loadCachedSkin(const std::string& key, int w, int h);
    BitmapPtr assembleSkin(const std::vector<BitmapPtr>& frames);
};

}  // namespace vx
