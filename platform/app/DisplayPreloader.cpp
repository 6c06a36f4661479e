/*
 * Keeps a preloader display on the root until both the end of loading and the display's own
 * unloading have happened. Whichever of start() and unload() comes second calls finish(), with
 * started_ and showing_ recording what has already occurred.
 */
#include "platform/app/DisplayPreloader.h"

#include <stdexcept>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/StatusEvents.h"

namespace platform {

DisplayPreloader::DisplayPreloader(std::shared_ptr<DisplayObjectContainer> root, std::shared_ptr<DisplayObject> display)
    : root_(std::move(root)), display_(std::move(display)) {
    if (!root_ || !display_) throw std::invalid_argument("DisplayPreloader needs a root and a display");
    // Listening and setting showing_ come before addChild(), because the display may dispatch
    // "unload" while it is being added.
    unloadListener_ = display_->listen(Event::UNLOAD, [this](Event&) { unload(); });
    showing_ = true;
    root_->addChild(display_);
}

void DisplayPreloader::update(double loaded, double total) {
    if (!showing_) return;
    ProgressEvent progress(ProgressEvent::PROGRESS, loaded, total);
    display_->dispatchEvent(progress);
}

void DisplayPreloader::start() {
    if (started_) return;
    started_ = true;
    if (!showing_) {
        finish();
        return;
    }
    Event complete(Event::COMPLETE, false, true);
    // The display may also have unloaded itself inside its "complete" handler; showing_ is then
    // false and nothing is left to do.
    if (!display_->dispatchEvent(complete) || !showing_) return;
    Event unloadEvent(Event::UNLOAD);
    display_->dispatchEvent(unloadEvent);
}

void DisplayPreloader::unload() {
    if (!showing_) return;
    // Cleared first, so an "unload" raised during the removal returns at once.
    showing_ = false;
    unloadListener_.reset();
    Stage* stage = root_->stage();
    // The display may already have been removed or moved to another parent.
    if (display_->parent() == root_.get()) root_->removeChild(display_.get());
    if (stage) stage->setFocus(nullptr);
    if (started_) finish();
}

void DisplayPreloader::finish() {
    if (completed_) return;
    completed_ = true;
    if (onComplete) onComplete();
}

}  // namespace platform
