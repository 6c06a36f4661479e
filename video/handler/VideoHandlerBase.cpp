/*
 * Applies visibility, fading and fitting to whatever object picture() returns at that moment, so
 * derived handlers may create or replace it at any time.
 */
#include "video/handler/VideoHandlerBase.h"

#include "platform/display/DisplayObject.h"
#include "video/handler/GlobalVideo.h"

namespace video {

void VideoHandlerBase::show() {
    if (auto* object = picture()) object->setVisible(true);
}

void VideoHandlerBase::hide() {
    if (auto* object = picture()) object->setVisible(false);
}

void VideoHandlerBase::alpha() {
    if (auto* object = picture()) object->setAlpha(GlobalVideo::daAlpha1);
}

void VideoHandlerBase::unalpha() {
    if (auto* object = picture()) object->setAlpha(GlobalVideo::daAlpha2);
}

// The elapsed time is unused; the fit is recomputed on each call, so a stage resize takes effect
// at the next update.
void VideoHandlerBase::update(double) {
    if (auto* object = picture()) GlobalVideo::fit(*object);
}

}  // namespace video
