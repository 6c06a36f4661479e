#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/VxBitmapClass.h"
#include "engine/system/DefaultPreloader.h"

namespace platform {
class Bitmap;
class BitmapData;
}  // namespace platform

namespace vx {

// A preloader with a minimum display time and a progress value. It counts as loaded
// from its creation; on each frame it shows the progress (held back by the minimum
// display time) through update(), and leaves once loaded and the time is up.
//
// Made with make<T>(), which finishes the construction (the start time and
// onLoaded) once the object is whole.
class VxBasePreloader : public DefaultPreloader {
protected:
    // Only make() makes preloaders.
    struct Key {
        explicit Key() = default;
    };

public:
    template <class T = VxBasePreloader>
    static std::shared_ptr<T> make(double minDisplayTime = 0) {
        auto preloader = std::make_shared<T>(Key{}, minDisplayTime);
        preloader->begin();
        return preloader;
    }

    VxBasePreloader(Key, double minDisplayTime);
    std::string className() const override { return "VxBasePreloader"; }

    // Seconds the preloader stays up at least; 0: no minimum.
    double minDisplayTime = 0;
    // Load progress, 0 to 1.
    double _percent = 0;
    // Size of the drawing area, set by subclasses.
    int _width = 0;
    int _height = 0;
    bool _loaded = false;
    bool _destroyed = false;
    // Creation time, milliseconds since the epoch.
    double _startTime = 0;

    // Hooks for subclasses: build the screen, tear it down, show a progress of 0 to 1.
    virtual void create() {}
    virtual void destroy() {}
    virtual void update(double percent);

    void onInit() override;
    void onLoaded() override;
    // Byte counts do not move the progress.
    void onUpdate(int bytesLoaded, int bytesTotal) override;

    // A display bitmap of a new instance of `cls` (smoothing off), handed to onLoad.
    std::shared_ptr<platform::Bitmap> createBitmap(const VxBitmapClass& cls,
                                                   const std::function<void(platform::Bitmap&)>& onLoad);
    // A new instance of `cls`, handed to onLoad.
    std::shared_ptr<platform::BitmapData> loadBitmapData(const VxBitmapClass& cls,
                                                         const std::function<void(platform::BitmapData&)>& onLoad);

    void onEnterFrame(platform::Event& event);

private:
    void begin();

    platform::ListenerToken enterFrame_;
};

}  // namespace vx
