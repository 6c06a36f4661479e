/*
 * Keeps the video handlers and the stage for the whole process in one record, and applies the
 * letterbox to display objects. Setters fill the record and get() chooses a handler from it.
 * calc() reads the stage size anew on each call, so calling fit() again follows a resized stage.
 */
#include "video/handler/GlobalVideo.h"

#include "platform/display/Stage.h"
#include "video/handler/Letterbox.h"
#include "video/handler/VideoHandler.h"
#include "video/handler/WebmHandler.h"

namespace video {
namespace {

// Handlers are shared owners here and live at least until replaced or reset; the stage is held
// weakly, so registering it does not keep it alive.
struct Slots {
    std::shared_ptr<VideoHandler> video;
    std::shared_ptr<WebmHandler> webm;
    bool isWebm = false;
    std::weak_ptr<platform::Stage> stage;
};

Slots& slots() {
    static Slots s;
    return s;
}

}  // namespace

void GlobalVideo::setWebm(std::shared_ptr<WebmHandler> handler) {
    slots().webm = std::move(handler);
    slots().isWebm = true;
}

std::shared_ptr<WebmHandler> GlobalVideo::getWebm() { return slots().webm; }

void GlobalVideo::setVid(std::shared_ptr<VideoHandler> handler) { slots().video = std::move(handler); }

std::shared_ptr<VideoHandler> GlobalVideo::getVid() { return slots().video; }

std::shared_ptr<VideoHandlerBase> GlobalVideo::get() {
    // The flag decides, not the pointer: after setWebm(nullptr) this returns null even when a
    // stream handler is set.
    if (slots().isWebm) return slots().webm;
    return slots().video;
}

bool GlobalVideo::isWebm() { return slots().isWebm; }

void GlobalVideo::setStage(std::weak_ptr<platform::Stage> stage) { slots().stage = std::move(stage); }

std::optional<double> GlobalVideo::calc(int index) {
    // Holding the locked pointer for the whole call keeps the raw `stage` valid while its size is
    // read.
    const auto set = slots().stage.lock();
    const platform::Stage* stage = set.get();
    if (!stage && slots().webm && slots().webm->webm()) stage = slots().webm->webm()->stage();
    const double sw = stage ? stage->stageWidth() : GameDimensions::width;
    const double sh = stage ? stage->stageHeight() : GameDimensions::height;
    return letterbox(index, sw, sh);
}

void GlobalVideo::fit(platform::DisplayObject& object) {
    object.setX(calc(0).value_or(0));
    object.setY(calc(1).value_or(0));
    if (object.contentBounds().isEmpty()) return;
    object.setWidth(calc(2).value_or(0));
    object.setHeight(calc(3).value_or(0));
}

void GlobalVideo::reset() {
    slots() = Slots{};
    isAndroid = false;
    daAlpha1 = 0.2;
    daAlpha2 = 1;
}

}  // namespace video
