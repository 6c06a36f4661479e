#pragma once

namespace vx {

// Bitmap cache (placeholder: the calls the loop and VxG make; the graphics cache fills them in).
class BitmapFrontEnd {
public:
    virtual ~BitmapFrontEnd() = default;
    // Drops every cached graphic.
    virtual void reset() {}
    // Drops unused, non-persistent graphics (at a screen switch).
    virtual void clearCache() {}
    // Render context restored: reloads dumped graphics.
    virtual void onContext() {}
    // The asset library changed.
    virtual void onAssetsReload() {}
};

}  // namespace vx
