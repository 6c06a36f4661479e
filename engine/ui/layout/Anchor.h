#pragma once
#include <memory>
#include <string>

#include "engine/ui/layout/AnchorPoint.h"
#include "engine/util/IVxDestroyable.h"

namespace vx {

class VxObject;

// How one object is placed against another, per axis (sides "left"/"right"/"center" on x,
// "top"/"bottom"/"center" on y; exact, case-sensitive names).
class Anchor : public IVxDestroyable {
public:
    using Ptr = std::shared_ptr<Anchor>;

    static inline const std::string LEFT = "left";
    static inline const std::string RIGHT = "right";
    static inline const std::string TOP = "top";
    static inline const std::string BOTTOM = "bottom";
    static inline const std::string CENTER = "center";
    static inline const std::string UNKNOWN = "unknown";

    Anchor(double xOffset, double yOffset, std::string xSide, std::string ySide, std::string xFlush,
           std::string yFlush);

    std::shared_ptr<AnchorPoint> x;
    std::shared_ptr<AnchorPoint> y;

    // Drops both points; the anchor is not used again afterwards.
    void destroy() override;
    // Moves `thing` (x, then y, through their setters) to its anchored place on `destination`.
    void anchorThing(VxObject& thing, const VxObject& destination) const;
    // A mirrored copy; written into `rec` and returned when one is given.
    Ptr getFlipped(bool flipX, bool flipY, Ptr rec = nullptr) const;
    Ptr clone() const;
    // left <-> right, top <-> bottom; anything else unchanged.
    static std::string flipAnchorSide(const std::string& side);
};

}  // namespace vx
