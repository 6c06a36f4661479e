#pragma once
#include <functional>
#include <memory>

#include "platform/display/EventDispatcher.h"

namespace platform {

class DisplayObject;
class DisplayObjectContainer;

// Shows a preloader display while the libraries load. The display is told of the
// progress ("progress") and of the end of loading ("complete", cancelable); it leaves
// by dispatching "unload" on itself, or, when it does not cancel "complete", is
// unloaded then. Once the display has unloaded and start() has run, in either order,
// onComplete fires, at most once. Main thread only.
class DisplayPreloader {
public:
    // Adds `display` to `root` at once (its "addedToStage" runs inside this call when
    // the root is on a stage) and listens for its "unload".
    DisplayPreloader(std::shared_ptr<DisplayObjectContainer> root, std::shared_ptr<DisplayObject> display);
    DisplayPreloader(const DisplayPreloader&) = delete;
    DisplayPreloader& operator=(const DisplayPreloader&) = delete;

    // While the display is shown, a "progress" event with these byte counts.
    void update(double loaded, double total);
    // Loading is over. With the display gone, fires onComplete; otherwise sends it a
    // cancelable "complete" and, unless it cancels, unloads it. Only the first call acts.
    void start();

    // Whether the display is still shown.
    bool showing() const { return showing_; }

    std::function<void()> onComplete;

private:
    // "unload": the display leaves the root, the stage's keyboard focus is cleared.
    void unload();
    void finish();

    std::shared_ptr<DisplayObjectContainer> root_;
    // Kept after it leaves: it may still be running the handler that unloaded it.
    std::shared_ptr<DisplayObject> display_;
    ListenerToken unloadListener_;
    bool showing_ = false;
    bool started_ = false;
    bool completed_ = false;
};

}  // namespace platform
