/*
 * Runs a video as a screen of its own, from muting the music to asking for the next screen. create
 * reads the frame count, starts the side track and then the video; update passes time and keys to
 * the handler and reacts to its flags; finish restores the music and switches. For WebM,
 * keepTrackInStep turns frames shown over total frames into soundMultiplier, the share of the
 * track that should have played. A null handler_ means that no video is running, and update then
 * does nothing beyond its base class.
 */
#include "sourceQRV/cutscene/VideoState.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Trace.h"
#include "engine/core/VxG.h"
#include "engine/input/keyboard/VxKeyboard.h"
#include "engine/sound/SoundFrontEnd.h"
#include "engine/sound/VxSound.h"
#include "engine/sprite/VxSolidPanel.h"
#include "engine/sprite/VxSprite.h"
#include "engine/text/VxText.h"
#include "platform/assets/Assets.h"
#include "platform/runtime/Factory.h"
#include "platform/runtime/NumberParse.h"
#include "sourceQRV/controls/Controls.h"
#include "sourceQRV/data/CoolUtil.h"
#include "video/handler/GlobalVideo.h"
#include "video/handler/WebmHandler.h"
#include "video/webm/VideoError.h"

namespace game {
namespace {

using vx::VxG;

// The search goes on after the inserted text, so a replacement that contains `from` is not
// replaced again. `from` must not be empty, or the loop would never end.
std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::shared_ptr<vx::VxSound> music() { return VxG::sound ? VxG::sound->music : nullptr; }

}  // namespace

VideoState::VideoState(std::string source, std::shared_ptr<vx::VxState> next)
    : leSource(std::move(source)), transClass(std::move(next)) {
    // The video plays from create on, above the entrance fade: the screen reads its keys
    // and fits the player to the window under that fade too, so no press is lost.
    persistentUpdate = true;
}

void VideoState::registerFactory() {
    platform::Factory::addWithArgs("VideoState", [](const std::vector<platform::Dynamic>& args) {
        // An argument missing from the list reads as a default Dynamic, so a short list is never
        // indexed past its end.
        auto arg = [&](std::size_t i) { return i < args.size() ? args[i] : platform::Dynamic(); };
        return std::static_pointer_cast<platform::Object>(
            std::make_shared<VideoState>(arg(0).str(), arg(1).objectAs<vx::VxState>()));
    });
}

void VideoState::create() {
    MusicBeatState::create();
    VxG::autoPause = false;
    doShit = false;
    if (video::GlobalVideo::isWebm()) readFrameCount();
    if (auto m = music()) {
        // The volume is saved before muting because finish gives this value back, also when the
        // video fails to start.
        fuckingVolume = m->get_volume();
        m->set_volume(0);
    }
    auto backdrop = vx::solidPanel(0, 0, VxG::width, VxG::height, 0xFF000000);
    add(backdrop);
    defaultText =
        std::string("If Your On HTML5\nTap Anything...\nThe Bottom Text Indicates If You\nAre Using HTML5...\n\n") +
        "You Are Not Using HTML5...\nThe Video Didnt Load!";
    txt = vx::VxSprite::create<vx::VxText>(0, 0, VxG::width, defaultText, 32);
    txt->setFormat("VCR OSD Mono", 32, 0xFFFFFFFF, "center");
    txt->screenCenter();
    add(txt);
    if (video::GlobalVideo::isWebm()) startSideTrack();
    // A failed start ends the screen here, with doShit still false and handler_ null.
    if (!startVideo()) return finish();
    if (vidSound) vidSound->set_time(vidSound->get_length() * soundMultiplier);
    doShit = true;
}

void VideoState::readFrameCount() {
    const auto text = CoolUtil::textFile(replaceAll(leSource, ".webm", ".txt"));
    // A missing file or text that is not a number gives 0 frames; keepTrackInStep copes with that
    // divisor.
    videoFrames = text ? platform::parseInt(*text).value_or(0) : 0;
}

void VideoState::startSideTrack() {
    const std::string id = replaceAll(leSource, ".webm", ".ogg");
    // The track is optional: without a sound front end or an asset of either kind, vidSound stays
    // null and useSound false, and the video plays without it.
    if (!VxG::sound || !(platform::Assets::exists(id, platform::AssetType::MUSIC) ||
                         platform::Assets::exists(id, platform::AssetType::SOUND)))
        return;
    vidSound = VxG::sound->play(id, 1, false, nullptr, true);
    useSound = vidSound != nullptr;
}

bool VideoState::startVideo() {
    handler_ = video::GlobalVideo::get();
    if (!handler_) {
        vx::trace("VideoState: no video player to play \"" + leSource + "\"; going on");
        return false;
    }
    // The file is looked up in the asset tree first, then from the working folder.
    const auto file = platform::Assets::path(leSource);
    // Only a VideoError is turned into a message and a false result; other exceptions leave this
    // method. The source is set before the player is updated, shown and started.
    try {
        handler_->source(file ? file->string() : leSource);
        handler_->clearPause();
        if (video::GlobalVideo::isWebm()) handler_->updatePlayer();
        handler_->show();
        if (video::GlobalVideo::isWebm())
            handler_->restart();
        else
            handler_->play();
    } catch (const video::VideoError& e) {
        vx::tellPlayer("VideoState: cannot play \"" + platform::Assets::sourceName(leSource) + "\": " + e.what() +
                       "; going on");
        handler_->hide();
        // Dropping the handler makes update return early and lets finish stop the side track,
        // which was started before the video.
        handler_ = nullptr;
        return false;
    }
    return true;
}

void VideoState::update(double elapsed) {
    MusicBeatState::update(elapsed);
    if (!handler_) return;
    // This runs before the handler's own update, so the track is compared with the frames counted
    // up to the previous step.
    if (useSound && vidSound) keepTrackInStep();
    // Muting is repeated on each update, so music whose volume was raised meanwhile goes silent
    // again. It ends once finish clears notDone, or the restored volume would be lost here.
    if (auto m = music(); m && notDone) m->set_volume(0);
    handler_->update(elapsed);
    const auto ctrl = controls();
    if (ctrl && ctrl->get_RESET()) handler_->restart();
    if (VxG::keys && VxG::keys->justPressed.get_P()) {
        txt->set_text(pauseText);
        vx::trace("PRESSED PAUSE");
        handler_->togglePause();
        // The flag is read after the toggle, so it tells the new state: dimming calls go with a
        // pause, and the default text returns on resuming.
        if (handler_->paused) {
            handler_->alpha();
        } else {
            handler_->unalpha();
            txt->set_text(defaultText);
        }
    }
    const bool accept = ctrl && ctrl->get_ACCEPT();
    // A stop by itself hides and stops the player but does not leave the screen; only accept or
    // the video's end goes on to finish below.
    if (accept || handler_->ended || handler_->stopped) {
        txt->set_visible(false);
        handler_->hide();
        handler_->stop();
    }
    if (accept || handler_->ended) {
        txt->set_text(pauseText);
        finish();
    }
    if (handler_->played || handler_->restarted) handler_->show();
    // The handler's flags are cleared after all the checks above have read them, so an event is
    // acted on once and not again in the next update.
    handler_->restarted = false;
    handler_->played = false;
    handler_->stopped = false;
    handler_->ended = false;
}

// The track follows the frames shown: re-seeked when it drifts by 50 ms or more,
// paused while the player is paused (its shown count reads 0 then).
void VideoState::keepTrackInStep() {
    const auto webm = video::GlobalVideo::getWebm();
    const auto& player = webm ? webm->webm() : nullptr;
    if (!player) return;
    const bool wasHitOnce = player->wasHitOnce;
    // Both counts become doubles, so the division keeps its fraction: 300 of 1200 frames give
    // 0.25. With 0 total frames, 0/0 is NaN and leaves the multiplier as it was, while 5/0 is
    // infinite and is clamped to 1.
    const double ratio = double(player->renderedCount) / double(videoFrames);
    if (!std::isnan(ratio)) soundMultiplier = std::clamp(ratio, 0.0, 1.0);
    if (doShit) {
        const double target = soundMultiplier * vidSound->get_length();
        const double position = vidSound->get_time();
        // With a multiplier of 0.25 and a track of 60000 ms the target is 15000: a position of
        // 15040 is left alone, 15050 is moved back. The tolerance avoids a seek on each update.
        if (position >= target + 50 || position <= target - 50) vidSound->set_time(target);
    }
    if (!wasHitOnce) return;
    // Pausing and resuming happen only when the multiplier changes to or from 0, which is why the
    // previous value is kept; a multiplier that stays at 0 does not pause the track again.
    if (soundMultiplier == 0 && prevSoundMultiplier != 0) {
        vidSound->pause();
        vidSound->set_time(0);
    }
    if (soundMultiplier != 0 && prevSoundMultiplier == 0) {
        vidSound->resume();
        vidSound->set_time(vidSound->get_length() * soundMultiplier);
    }
    prevSoundMultiplier = soundMultiplier;
}

void VideoState::finish() {
    notDone = false;
    if (auto m = music()) m->set_volume(fuckingVolume);
    if (vidSound && !handler_) vidSound->stop();
    VxG::autoPause = true;
    // Without a next screen nothing is switched, and this one stays current.
    if (transClass) VxG::switchState(transClass);
}

}  // namespace game
