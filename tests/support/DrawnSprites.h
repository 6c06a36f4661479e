#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/camera/VxCamera.h"
#include "engine/core/IVxGroupHolder.h"
#include "engine/core/VxGroupBase.h"
#include "engine/game/VxState.h"
#include "engine/game/VxSubState.h"
#include "engine/sprite/VxSprite.h"

namespace vxtest {

// A sprite a screen draws this frame and the cameras it draws on.
struct DrawnSprite {
    std::shared_ptr<vx::VxSprite> sprite;
    vx::VxCameraList cameras;
    bool on(const std::shared_ptr<vx::VxCamera>& camera) const {
        return cameras && std::find(cameras->begin(), cameras->end(), camera) != cameras->end();
    }
};

// A group's own cameras, which its members without their own draw on; null when it has none.
inline vx::VxCameraList ownCameras(const vx::VxBasic& basic) {
    const vx::VxCameraList defaults = vx::VxCamera::get_defaultCameras();
    const auto probe = std::make_shared<std::vector<std::shared_ptr<vx::VxCamera>>>();
    vx::VxCamera::set_defaultCameras(probe);
    const vx::VxCameraList own = basic.get_cameras();
    vx::VxCamera::set_defaultCameras(defaults);
    return own == probe ? nullptr : own;
}

// Walks `basic` as drawing does: members that exist and are visible, through groups (whose
// cameras become their members' default) and sprite groups, after the group's own picture.
inline void collectDrawn(const std::shared_ptr<vx::VxBasic>& basic, const vx::VxCameraList& defaults,
                         std::vector<DrawnSprite>& out) {
    if (!basic || !basic->exists || !basic->visible) return;
    if (auto group = std::dynamic_pointer_cast<vx::VxGroupBase>(basic)) {
        const vx::VxCameraList own = ownCameras(*group);
        for (int32_t i = 0; i < group->slotCount(); ++i) collectDrawn(group->slotAt(i), own ? own : defaults, out);
        return;
    }
    const vx::VxCameraList own = ownCameras(*basic);
    if (auto sprite = std::dynamic_pointer_cast<vx::VxSprite>(basic)) out.push_back({sprite, own ? own : defaults});
    if (auto holder = std::dynamic_pointer_cast<vx::IVxGroupHolder>(basic))
        collectDrawn(holder->memberGroup(), defaults, out);
}

// The sprites a screen and its open sub-screens draw this frame, back to front.
inline std::vector<DrawnSprite> drawnSprites(const std::shared_ptr<vx::VxState>& screen) {
    std::vector<DrawnSprite> out;
    for (std::shared_ptr<vx::VxState> at = screen; at; at = at->subState)
        if (at->persistentDraw || !at->subState) collectDrawn(at, vx::VxCamera::get_defaultCameras(), out);
    return out;
}

}  // namespace vxtest
