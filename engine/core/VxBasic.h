#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/util/IVxDestroyable.h"
#include "platform/runtime/Object.h"

namespace vx {

class VxCamera;
// A camera list shared by reference (set_cameras stores the list itself).
using VxCameraList = std::shared_ptr<std::vector<std::shared_ptr<VxCamera>>>;

// Kind tag of VxBasic::vxType, tested instead of a type test.
struct VxType {
    static constexpr int32_t NONE = 0;
    static constexpr int32_t OBJECT = 1;
    static constexpr int32_t GROUP = 2;
    static constexpr int32_t TILEMAP = 3;
    static constexpr int32_t SPRITEGROUP = 4;
};

// Root of every object that takes part in the frame loop: life-cycle flags, an ID,
// a kind tag and an optional own camera list.
class VxBasic : public platform::Object, public IVxDestroyable {
public:
    // Next ID to hand out; reset by VxG::resetForTests().
    static int32_t idEnumerator;

    VxBasic();
    std::string className() const override { return "VxBasic"; }

protected:
    // Draw targets of objects without own cameras (the camera list's defaults), read and
    // set through VxCamera::get_defaultCameras and set_defaultCameras.
    static VxCameraList _defaultCameras;
    // First, so that a subclass's first small field fills the space after the flags.
    VxCameraList _cameras;

public:
    // Flags are read directly and written through the setters below.
    int32_t ID;
    bool active = true;
    bool visible = true;
    bool alive = true;
    bool exists = true;
    int32_t vxType = VxType::NONE;

    void destroy() override;
    virtual void kill();
    virtual void revive();
    virtual void update(double elapsed);
    virtual void draw();
    virtual bool set_visible(bool value);
    virtual bool set_active(bool value);
    virtual bool set_exists(bool value);
    virtual bool set_alive(bool value);
    virtual std::shared_ptr<VxCamera> set_camera(std::shared_ptr<VxCamera> camera);
    virtual VxCameraList set_cameras(VxCameraList cameras);

    // Own first camera, else the first default camera, else null.
    std::shared_ptr<VxCamera> get_camera() const;
    // Own list when set (even empty), else the default cameras.
    VxCameraList get_cameras() const;

    // "(active: true | visible: true | alive: true | exists: true)"
    virtual std::string toString() const;
};

}  // namespace vx
