/*
 * Drives the preloader hooks from stage and loader events. Each listener lives as long as its
 * token, so resetting or replacing a token ends that subscription.
 */
#include "engine/system/DefaultPreloader.h"

#include "platform/display/StatusEvents.h"
#include "platform/runtime/IntMath.h"

namespace vx {

DefaultPreloader::DefaultPreloader() {
    added_ = listen(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) { onAddedToStage(e); });
}

void DefaultPreloader::onLoaded() {
    platform::Event unload(platform::Event::UNLOAD);
    dispatchEvent(unload);
}

void DefaultPreloader::onUpdate(int, int) {}

void DefaultPreloader::onAddedToStage(platform::Event&) {
    // Dropping the token makes the setup run only once, even if the display is added again.
    added_.reset();
    onInit();
    // Nothing has been counted when the display comes up: the loader reports bytes
    // through "progress" only.
    onUpdate(0, 0);
    // Subscribing after onInit means progress cannot reach onUpdate before a subclass has set
    // itself up.
    progress_ = listen(platform::ProgressEvent::PROGRESS, [this](platform::Event& e) { onProgress(e); });
    complete_ = listen(platform::Event::COMPLETE, [this](platform::Event& e) { onComplete(e); });
}

void DefaultPreloader::onComplete(platform::Event& event) {
    event.preventDefault();
    // Both listeners go before onLoaded, so no update follows it.
    progress_.reset();
    complete_.reset();
    onLoaded();
}

void DefaultPreloader::onProgress(platform::Event& event) {
    if (auto* progress = event.as<platform::ProgressEvent>())
        onUpdate(platform::toInt32(progress->bytesLoaded), platform::toInt32(progress->bytesTotal));
}

}  // namespace vx
