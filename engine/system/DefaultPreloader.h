#pragma once
#include <string>

#include "platform/display/EventDispatcher.h"
#include "platform/display/Sprite.h"

namespace vx {

// A preloader display: turns the loader's events into three hooks. Once on the stage
// it calls onInit, then onUpdate with each "progress", and onLoaded at "complete",
// whose default it prevents, so that the preloader itself decides when it leaves.
class DefaultPreloader : public platform::Sprite {
public:
    DefaultPreloader();
    std::string className() const override { return "DefaultPreloader"; }

    virtual void onInit() {}
    // Dispatches "unload" on itself: the loader then takes it off the stage.
    virtual void onLoaded();
    virtual void onUpdate(int bytesLoaded, int bytesTotal);

    void onAddedToStage(platform::Event& event);
    void onComplete(platform::Event& event);
    void onProgress(platform::Event& event);

private:
    platform::ListenerToken added_;
    platform::ListenerToken progress_;
    platform::ListenerToken complete_;
};

}  // namespace vx
