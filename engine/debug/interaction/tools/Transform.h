#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/debug/interaction/Tool.h"
#include "engine/math/VxRect.h"
#include "engine/signal/VxSignalToken.h"
#include "platform/geom/Point.h"

namespace vx {
class VxSprite;
}

namespace platform {
class Graphics;
}

namespace vx::debug {

class TooltipOverlay;

// Rotates and scales the first selected on-screen sprite by four handles around it: the
// top-left one rotates, the others scale horizontally, both ways and vertically.
class Transform : public Tool {
public:
    static constexpr double OUTLINE_PADDING = 5.0;
    static constexpr double MARKER_SIZE = 3.0;
    static constexpr double MARKER_INTERACTION_DISTANCE = 5.0;
    static constexpr double RESIZE_STEP = 10.0;
    static constexpr const char* CURSOR_ROTATE = "transformRotate";
    static constexpr const char* CURSOR_SCALE_X = "transformScaleX";
    static constexpr const char* CURSOR_SCALE_Y = "transformScaleY";
    static constexpr const char* CURSOR_SCALE_XY = "transformScaleXY";
    static constexpr int MARKER_ROTATE = 0;
    static constexpr int MARKER_SCALE_X = 1;
    static constexpr int MARKER_SCALE_XY = 2;
    static constexpr int MARKER_SCALE_Y = 3;

    std::string className() const override { return "Transform"; }
    Tool* init(Interaction* brain) override;
    void update() override;
    // The outline and handles, on the debug canvas while the engine renders by blitting.
    void draw() override;
    void activate() override;
    void deactivate() override;

    static std::string getCursorNameByMarker(int marker);
    static std::string formatFloat(double value);

    // Held weakly: a sprite destroyed by the game is no longer transformed.
    std::shared_ptr<VxSprite> target() const { return _target.lock(); }
    const std::array<platform::Point, 4>& markers() const { return _markers; }
    bool actionHappening() const { return _actionHappening; }

private:
    void updateTargetArea();
    void updateMarkersPosition();
    void updateMarkersRotation(double width, double height);
    void handleInteractionsWithMarkersUI();
    void startAction(int marker);
    void updateAction();
    void updateRotateAction();
    void updateScaleAction();
    void updateScaleActionDirection();
    void stopAction();
    void showTooltip(const std::string& text);
    void drawTargetAreaOutline(platform::Graphics& graphics) const;
    void drawMarkers(platform::Graphics& graphics) const;

    platform::Point _actionTargetStartScale;
    double _actionTargetStartAngle = 0;
    platform::Point _actionStartPoint;
    bool _actionHappening = false;
    int _actionMarker = -1;
    platform::Point _actionScaleDirection;
    std::shared_ptr<TooltipOverlay> _tooltip;
    std::array<platform::Point, 4> _markers{};
    std::weak_ptr<VxSprite> _target;
    // The target for the current update.
    std::shared_ptr<VxSprite> _current;
    VxRect _targetArea;
    platform::Point _mouseCursor;
    VxSignalToken _stateSwitch;
};

}  // namespace vx::debug
