/*
 * Runs a preloader screen from frame events. begin() stamps the start time and marks loading as
 * done, onInit() builds the screen through create() and starts listening, and each frame hands a
 * progress value to update(). When the minimum time is over, the frame handler ends the preloader
 * and calls destroy().
 */
#include "engine/system/VxBasePreloader.h"

#include "engine/system/SystemClasses.h"
#include "platform/bitmap/BitmapData.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Stage.h"
#include "platform/time/Clock.h"

namespace vx {

VxBasePreloader::VxBasePreloader(Key, double minDisplayTime) : minDisplayTime(minDisplayTime) {
    registerSystemClasses();
}

void VxBasePreloader::begin() {
    _startTime = platform::clock().epochMs();
    // Called after construction, this virtual call reaches a subclass's override; from the
    // constructor it would not.
    onLoaded();
}

void VxBasePreloader::update(double) {}

void VxBasePreloader::onInit() {
    DefaultPreloader::onInit();
    if (platform::Stage* theStage = stage()) {
        theStage->setScaleMode(platform::StageScaleMode::NO_SCALE);
        theStage->setAlign(platform::StageAlign::TOP_LEFT);
    }
    create();
    enterFrame_ = listen(platform::Event::ENTER_FRAME, [this](platform::Event& e) { onEnterFrame(e); });
}

void VxBasePreloader::onLoaded() {
    _loaded = true;
    _percent = 1;
}

void VxBasePreloader::onUpdate(int, int) {}

std::shared_ptr<platform::Bitmap> VxBasePreloader::createBitmap(const VxBitmapClass& cls,
                                                                const std::function<void(platform::Bitmap&)>& onLoad) {
    auto bitmap = std::make_shared<platform::Bitmap>(cls.make(), false);
    if (onLoad) onLoad(*bitmap);
    return bitmap;
}

std::shared_ptr<platform::BitmapData> VxBasePreloader::loadBitmapData(
    const VxBitmapClass& cls, const std::function<void(platform::BitmapData&)>& onLoad) {
    auto data = cls.make();
    if (onLoad) onLoad(*data);
    return data;
}

void VxBasePreloader::onEnterFrame(platform::Event&) {
    const double time = platform::clock().epochMs() - _startTime;
    const double min = minDisplayTime * 1000;
    double percent = _percent;
    // Elapsed time caps the progress: 500 ms into a 2 second minimum shows 0.25, even though
    // _percent is 1.
    if (min > 0 && _percent > time / min) percent = time / min;
    if (!_destroyed) update(percent);
    if (_loaded && (min <= 0 || time / min >= 1)) {
        enterFrame_.reset();
        // The base version is named because this class's own onLoaded() only sets the flags.
        DefaultPreloader::onLoaded();
        destroy();
        _destroyed = true;
    }
}

}  // namespace vx
