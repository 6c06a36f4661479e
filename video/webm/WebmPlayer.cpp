/*
 * Plays a WebM video on the platform's frame events, with picture and sound drawn from one
 * demuxer. Opening builds the decoder, demuxer and bitmap; play() starts the clock, the sound and
 * the enter-frame listener. On each tick stepVideoFrame() steps the demuxer when the clock has
 * passed the last decoded frame, and the callbacks paint the picture and queue samples in
 * outputSound. The sound empties that queue through its own requests. stop() ends in dispose(), so
 * a file must be opened again before play() has any effect.
 */
#include "video/webm/WebmPlayer.h"

#include "platform/bitmap/BitmapData.h"
#include "platform/time/Clock.h"
#include "video/webm/VideoLog.h"
#include "video/webm/WebmEvent.h"

namespace video {
// The sample listener captures this and the sound is shared, so it must not outlive the player as
// a listener.
WebmPlayer::~WebmPlayer() {
    stopListening();
    releaseSound();
}

double WebmPlayer::now() {
    const int ms = platform::getTimer();
    return ms > 0 ? ms / 1000.0 : 0.0;
}

void WebmPlayer::fuck(std::shared_ptr<WebmIo> io, bool withSound) {
    // Both constructors can throw. They fill locals, so a file that fails leaves the current
    // members untouched.
    auto decoder = std::make_unique<VpxDecoder>();
    auto demuxer = std::make_unique<WebmDemuxer>(*io, withSound);
    wasHitOnce = false;
    soundEnabled = withSound;
    if (!BLANK_BYTES) BLANK_BYTES = std::make_shared<const std::vector<uint8_t>>(BYTES_PER_SAMPLE, 0);
    if (!demuxer->soundError().empty())
        videoTell("Video \"" + io->name() + "\": the sound is left out: " + demuxer->soundError());
    // The demuxer reads through the file: the old one goes before the old file.
    webmDecoder = std::move(demuxer);
    vpxDecoder = std::move(decoder);
    io_ = std::move(io);
    const WebmInfo& info = webmDecoder->info();
    setSmoothing(true);
    setBitmapData(platform::BitmapData::create(info.width, info.height, false, 0));
    frameRate = info.frameRate;
    duration = info.duration;
    skipReported_ = errorReported_ = false;
    // Samples left from an earlier file must not sound in this one.
    if (soundEnabled) outputSound.clear();
}

void WebmPlayer::play() {
    if (playing || !webmDecoder) return;
    startTime = now();
    if (soundEnabled) {
        sound = std::make_shared<platform::Sound>();
        // Registered before the sound starts, so that its first request already finds a listener.
        sampleDataListener_ =
            sound->addEventListener(platform::SampleDataEvent::SAMPLE_DATA, [this](platform::Event& e) {
                if (auto* request = e.as<platform::SampleDataEvent>()) generateSound(*request);
            });
        soundChannel = sound->play(0);
    }
    // An id of 0 means no listener; the test keeps a second one from doubling the steps per tick.
    if (enterFrameListener_ == 0)
        enterFrameListener_ =
            addEventListener(platform::Event::ENTER_FRAME, [this](platform::Event&) { onSpriteEnterFrame(); });
    // Set before the event goes out, so a listener that calls stop() takes effect.
    playing = true;
    WebmEvent event(WebmEvent::PLAY);
    dispatchEvent(event);
}

void WebmPlayer::onSpriteEnterFrame() { stepVideoFrame(); }

void WebmPlayer::stepVideoFrame() {
    if (!playing || !webmDecoder) return;
    const int32_t startCount = renderedCount;
    wasHitOnce = true;
    const double elapsed = now() - startTime;
    fkingElapsed = elapsed;
    const WebmDemuxer::FrameCallback onVideo = [this](double time, const std::vector<uint8_t>& data) {
        decodeVideoFrame(time, data);
    };
    const WebmDemuxer::FrameCallback onAudio = [this](double time, const std::vector<uint8_t>& data) {
        outputAudioFrame(time, data);
    };
    // The clock is compared with the frame already decoded, not the next one. With the last frame
    // at 2.000 and 2.016 elapsed, the frame at 2.040 is decoded now; a tick at 2.033 then waits.
    // When playback lags, it catches up by one step per tick without dropping frames, since the
    // later ones build on them.
    while (webmDecoder->hasMore() && elapsed > lastDecodedVideoFrame) {
        lastRequestedVideoFrame = elapsed;
        webmDecoder->step(onVideo, onAudio);
        if (renderedCount > startCount) break;
    }
    // After the last video frame the parser runs on to the end in the same step, so completion is
    // reported in the tick that decoded that frame.
    if (webmDecoder->hasMore()) return;
    if (!webmDecoder->error().empty() && !errorReported_) {
        errorReported_ = true;
        videoTell("Video \"" + io_->name() + "\": the video ends early: " + webmDecoder->error());
    }
    // Sent while the bitmap and file are still there; stop() then reports "stop" and releases
    // them.
    WebmEvent complete(WebmEvent::COMPLETE);
    dispatchEvent(complete);
    stop(false);
}

void WebmPlayer::decodeVideoFrame(double time, const std::vector<uint8_t>& data) {
    if (playing) {
        // Count and time advance even if decoding fails, so a bad frame neither repeats nor keeps
        // the loop in stepVideoFrame() going.
        renderedCount += 1;
        lastDecodedVideoFrame = time;
        if (!vpxDecoder->decode(data)) reportSkippedFrame("a frame cannot be decoded");
    }
    const auto& bitmap = bitmapData();
    // Width 0 means that no picture has been decoded yet, which is not worth a message.
    if (!bitmap || vpxDecoder->pictureWidth() == 0) return;
    if (!vpxDecoder->getAndRenderFrame(*bitmap))
        reportSkippedFrame("a frame of " + std::to_string(vpxDecoder->pictureWidth()) + "x" +
                           std::to_string(vpxDecoder->pictureHeight()) + " does not fit the " +
                           std::to_string(bitmap->width()) + "x" + std::to_string(bitmap->height()) + " picture");
}

void WebmPlayer::outputAudioFrame(double, const std::vector<uint8_t>& data) {
    if (!soundEnabled) return;
    outputSound.insert(outputSound.end(), data.begin(), data.end());
    // Sound nobody takes (no channel, or a file of packets that decode to far more than
    // they weigh) cannot pile up: the oldest whole frames go.
    if (outputSound.size() > kMaxBufferedSound) {
        const std::size_t excess = outputSound.size() - kMaxBufferedSound;
        // The cut is rounded up to 8 bytes, one stereo float frame, so left and right stay
        // aligned: an excess of 13 removes 16 bytes.
        outputSound.erase(outputSound.begin(), outputSound.begin() + long(excess + (8 - excess % 8) % 8));
    }
}

void WebmPlayer::generateSound(platform::SampleDataEvent& event) {
    // Each request gets exactly BYTES_PER_SAMPLE bytes. With 10000 buffered, 22768 bytes of
    // silence come first and then the 10000. BLANK_BYTES exists by now because opening a file
    // creates it, and play() needs an open file.
    const std::size_t n = std::min<std::size_t>(outputSound.size(), BYTES_PER_SAMPLE);
    const auto& blank = *BLANK_BYTES;
    event.data.insert(event.data.end(), blank.begin(), blank.begin() + long(BYTES_PER_SAMPLE - n));
    event.data.insert(event.data.end(), outputSound.begin(), outputSound.begin() + long(n));
    outputSound.erase(outputSound.begin(), outputSound.begin() + long(n));
}

void WebmPlayer::reportSkippedFrame(const std::string& why) {
    // The flag is cleared by the next open, not by restart().
    if (skipReported_) return;
    skipReported_ = true;
    videoTell("Video \"" + io_->name() + "\": " + why + "; such frames are skipped");
}

// The "restart" event goes out for pause and resume alike. Pausing parks the frame count and time
// in the second pair of fields and leaves the listeners in place; stepVideoFrame() returns early
// while playing is false.
void WebmPlayer::changePlaying(bool flag) {
    platform::Event restartEvent(WebmEvent::RESTART);
    dispatchEvent(restartEvent);
    if (!flag) {
        renderedCount2 = renderedCount;
        lastDecodedVideoFrame2 = lastDecodedVideoFrame;
        renderedCount = 0;
        lastDecodedVideoFrame = 0;
        playing = false;
        return;
    }
    renderedCount = renderedCount2;
    lastDecodedVideoFrame = lastDecodedVideoFrame2;
    // Shifts the start so that elapsed time goes on from the last step: paused at 12.5 s and
    // resumed when the clock reads 100, the start becomes 87.5.
    startTime = now() - fkingElapsed;
    playing = true;
    WebmEvent playEvent(WebmEvent::PLAY);
    dispatchEvent(playEvent);
}

void WebmPlayer::removePause() {
    // A resume after this begins with count 0 and time 0 instead of the parked values.
    renderedCount2 = 0;
    lastDecodedVideoFrame2 = 0;
}

void WebmPlayer::stop(bool quiet) {
    if (!playing) return;
    if (soundEnabled) releaseSound();
    // Cleared before the event, so a listener that calls stop() again returns at once. Disposal
    // comes last, so listeners still find the bitmap.
    playing = false;
    if (!quiet) {
        WebmEvent event(WebmEvent::STOP);
        dispatchEvent(event);
    }
    dispose();
}

void WebmPlayer::stopListening() {
    if (enterFrameListener_ != 0) removeEventListener(platform::Event::ENTER_FRAME, enterFrameListener_);
    enterFrameListener_ = 0;
}

void WebmPlayer::releaseSound() {
    // Can be called repeatedly: the id and pointers are cleared, and a later call finds nothing to
    // do.
    if (sound && sampleDataListener_ != 0)
        sound->removeEventListener(platform::SampleDataEvent::SAMPLE_DATA, sampleDataListener_);
    sampleDataListener_ = 0;
    sound.reset();
    if (soundChannel) soundChannel->stop();
    soundChannel.reset();
}

void WebmPlayer::dispose() {
    stopListening();
    releaseSound();
    if (bitmapData()) {
        bitmapData()->dispose();
        setBitmapData(nullptr);
    }
    // The decoder's pictures and the file go with the picture; the next open makes new ones.
    webmDecoder.reset();
    vpxDecoder.reset();
    // Goes after the demuxer, which holds a reference to it.
    io_.reset();
    outputSound = {};
}

void WebmPlayer::restart() {
    if (!webmDecoder) return;
    // play() returns at once while playing is set, and it makes its own sound and listener, so the
    // old ones are removed first.
    playing = false;
    stopListening();
    releaseSound();
    renderedCount = 0;
    lastDecodedVideoFrame = 0;
    webmDecoder->restart();
    platform::Event restartEvent(WebmEvent::RESTART);
    dispatchEvent(restartEvent);
    play();
}

double WebmPlayer::getElapsedTime() const { return now() - startTime; }

double WebmPlayer::elapsedTimeDiff() const { return now() - startTime - fkingElapsed; }

}  // namespace video
