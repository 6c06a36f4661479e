#pragma once
#include <cstdint>
#include <memory>

#include "engine/core/VxInput.h"
#include "engine/math/VxPoint.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

// One mouse button. Remembers where and when it was last pressed, and adds a swipe to
// VxG::swipes in the step after its release.
class VxMouseButton : public VxInput, public IVxDestroyable {
public:
    static constexpr int32_t LEFT = -1;
    static constexpr int32_t MIDDLE = -2;
    static constexpr int32_t RIGHT = -3;

    explicit VxMouseButton(int32_t id) : VxInput(id) {}

    // Screen position of the last press ((0, 0) before any); null once destroyed.
    VxPoint::Ptr justPressedPosition = VxPoint::get(0, 0);
    int32_t justPressedTimeInTicks = -1;

    void update() override;
    // Stage listeners: act only while VxG::mouse is enabled.
    void onDown();
    void onUp();
    void destroy() override;

    // A button of VxG::mouse by id; null for other ids.
    static std::shared_ptr<VxMouseButton> getByID(int32_t id);
};

}  // namespace vx
