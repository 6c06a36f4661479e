#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/VxPoint.h"

namespace vx {

class VxBasic;
class VxCamera;

// A pointer position held in whole game pixels: global (on the game screen), screen
// (inside VxG::camera's view) and world (screen plus the camera's scroll).
// Positions are truncated toward zero. A missing camera (none given, no VxG::camera)
// leaves the global position unchanged.
class VxPointer {
public:
    virtual ~VxPointer() = default;

    // World position for VxG::camera.
    int32_t x = 0;
    int32_t y = 0;
    // Screen position for VxG::camera.
    int32_t screenX = 0;
    int32_t screenY = 0;

    // Each writes into `result`, or into a new pooled point when none is given.
    VxPoint::Ptr getWorldPosition(std::shared_ptr<VxCamera> camera = nullptr, VxPoint::Ptr result = nullptr) const;
    VxPoint::Ptr getScreenPosition(std::shared_ptr<VxCamera> camera = nullptr, VxPoint::Ptr result = nullptr) const;
    VxPoint::Ptr getPositionInCameraView(std::shared_ptr<VxCamera> camera = nullptr,
                                         VxPoint::Ptr result = nullptr) const;
    VxPoint::Ptr getPosition(VxPoint::Ptr result = nullptr) const;

    // Whether the pointer is over the object, or over any existing member of the group.
    bool overlaps(const std::shared_ptr<VxBasic>& objectOrGroup, std::shared_ptr<VxCamera> camera = nullptr) const;

    // Window pixels relative to the game root; divided by the scale mode's scale.
    void setGlobalScreenPositionUnsafe(double globalX, double globalY);

    std::string toString() const;

protected:
    // Global screen position in game pixels.
    int32_t _globalScreenX = 0;
    int32_t _globalScreenY = 0;

    // Refreshes screenX/screenY and x/y from the global position for VxG::camera.
    void updatePositions();

private:
    void screenPositionInto(const VxCamera* camera, VxPoint& result) const;
    void worldPositionInto(const VxCamera* camera, VxPoint& result) const;

    // Scratch space of every pointer, valid inside one call.
    static VxPoint _cachedPoint;
};

}  // namespace vx
