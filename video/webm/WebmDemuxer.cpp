/*
 * Pulls VP8 frames and Vorbis sound out of a WebM stream by driving libwebm's callback parser.
 * step() installs the caller's callbacks and feeds the parser, which calls back into the track,
 * cluster, block and frame handlers. The block handlers note the track and time in members, and
 * OnFrame then reads the bytes and delivers them. Returning kWouldBlock before the next video
 * block ends the feed with the parser ready to resume. restart() starts over with a new parser and
 * also does the first read of the header.
 */
#include "video/webm/WebmDemuxer.h"

#include <algorithm>

#include "video/webm/VideoError.h"

namespace video {

// The parser's view of a WebmIo: exact reads (a read past the end is the end of the
// file), skips by seeking.
class WebmDemuxer::IoReader : public webm::Reader {
public:
    explicit IoReader(WebmIo& io) : io_(io) {}

    webm::Status Read(std::size_t count, std::uint8_t* buffer, std::uint64_t* actual) override {
        *actual = 0;
        if (count == 0) return webm::Status(webm::Status::kOkCompleted);
        auto bytes = io_.read(count);
        if (!bytes) return webm::Status(webm::Status::kEndOfFile);
        std::copy(bytes->begin(), bytes->end(), buffer);
        *actual = count;
        return webm::Status(webm::Status::kOkCompleted);
    }

    webm::Status Skip(std::uint64_t count, std::uint64_t* actual) override {
        const double before = io_.tell();
        // The seek stops at the end of the file, so the distance really moved is measured.
        // Skipping 500 bytes with 200 left reports 200 and kOkPartial; another try then moves 0
        // and reports kEndOfFile.
        io_.seek(double(count), 1);
        *actual = static_cast<std::uint64_t>(io_.tell() - before);
        if (*actual == count) return webm::Status(webm::Status::kOkCompleted);
        return webm::Status(*actual > 0 ? webm::Status::kOkPartial : webm::Status::kEndOfFile);
    }

    std::uint64_t Position() const override { return static_cast<std::uint64_t>(io_.tell()); }

private:
    WebmIo& io_;
};

// restart() parses up to the first video block, and OnTrackEntry only records what it finds, so
// the checks come afterwards. The parse error is tested first because a broken header would also
// leave the track or size unset.
WebmDemuxer::WebmDemuxer(WebmIo& io, bool withSound) : io_(io), withSound_(withSound) {
    restart();
    if (!error_.empty()) throw VideoError("unreadable video: " + error_);
    if (videoTrack_ == 0) throw VideoError("video has no VP8 track");
    if (info_.width <= 0 || info_.height <= 0) throw VideoError("video has no frame size");
    if (info_.width > kMaxSide || info_.height > kMaxSide)
        throw VideoError("video frame size " + std::to_string(info_.width) + "x" + std::to_string(info_.height) +
                         " is above the limit of " + std::to_string(kMaxSide));
}

WebmDemuxer::~WebmDemuxer() = default;

void WebmDemuxer::restart() {
    // A new parser expects the start of the file. videoTrack_ and the picture size are kept, so on
    // a second pass OnTrackEntry leaves them alone; audioTrack_ is cleared together with vorbis_
    // so that the sound track is set up again.
    io_.seek(0, 0);
    reader_ = std::make_unique<IoReader>(io_);
    parser_ = std::make_unique<webm::WebmParser>();
    // The sound decoder starts afresh with the headers.
    vorbis_.reset();
    audioTrack_ = 0;
    info_.hasSound = false;
    more_ = true;
    error_.clear();
    // Opening reads the header and stops before the first frame.
    frameReady_ = true;
    feed();
    frameReady_ = false;
}

void WebmDemuxer::step(const FrameCallback& onVideo, const FrameCallback& onAudio) {
    if (!more_) return;
    // These point at the caller's objects and are valid just for this call, so they are cleared
    // after the feed. An empty onAudio becomes null because calling an empty std::function throws.
    onVideo_ = &onVideo;
    onAudio_ = onAudio ? &onAudio : nullptr;
    frameReady_ = false;
    feed();
    onVideo_ = onAudio_ = nullptr;
}

void WebmDemuxer::feed() {
    const webm::Status status = parser_->Feed(this, reader_.get());
    // A pause keeps more_ true. Any other status ends the data, and a message is left unless the
    // parser completed normally.
    if (status.code == webm::Status::kWouldBlock) return;
    more_ = false;
    if (!status.completed_ok()) error_ = "parse error " + std::to_string(status.code) + " at byte " +
                                         std::to_string(static_cast<uint64_t>(io_.tell()));
}

webm::Status WebmDemuxer::OnInfo(const webm::ElementMetadata&, const webm::Info& info) {
    // The duration counts ticks: 5000 ticks of 1000000 ns are 5 seconds. A scale of 0 would put
    // every block at time 0, so it is raised to 1.
    timecodeScale_ = std::max<uint64_t>(1, info.timecode_scale.value());
    info_.duration = info.duration.value() * double(timecodeScale_) / 1e9;
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmDemuxer::OnTrackEntry(const webm::ElementMetadata&, const webm::TrackEntry& entry) {
    if (withSound_ && audioTrack_ == 0 && entry.codec_id.value() == "A_VORBIS" && entry.track_number.value() != 0) {
        try {
            vorbis_ = std::make_unique<VorbisTrack>(entry.codec_private.value());
            // Set only once the decoder exists: a nonzero audioTrack_ means vorbis_ is usable,
            // which OnFrame relies on. If the constructor throws, the number stays 0 and a later
            // Vorbis entry gets its turn.
            audioTrack_ = entry.track_number.value();
            info_.hasSound = true;
        } catch (const VideoError& e) {
            soundError_ = e.what();
        }
    }
    // The first VP8 track with video settings wins. After a restart its number is still set, so
    // this returns early and info_ keeps its values.
    if (videoTrack_ != 0 || entry.codec_id.value() != "V_VP8" || !entry.video.is_present())
        return webm::Status(webm::Status::kOkCompleted);
    videoTrack_ = entry.track_number.value();
    const auto& v = entry.video.value();
    // Clamped before narrowing; anything above the limit is refused at open.
    info_.width = static_cast<int>(std::min<uint64_t>(v.pixel_width.value(), kMaxSide + 1));
    // A height of 5000 is stored as 4097, just enough for the constructor to refuse it.
    info_.height = static_cast<int>(std::min<uint64_t>(v.pixel_height.value(), kMaxSide + 1));
    // A frame duration of 40000000 ns gives 25 frames per second.
    if (entry.default_duration.value() > 0) info_.frameRate = 1e9 / double(entry.default_duration.value());
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmDemuxer::OnClusterBegin(const webm::ElementMetadata&, const webm::Cluster& cluster,
                                         webm::Action* action) {
    // Block timecodes are relative to their cluster, so this is kept for the blocks that follow.
    clusterTimecode_ = cluster.timecode.value();
    *action = webm::Action::kRead;
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmDemuxer::OnSimpleBlockBegin(const webm::ElementMetadata&, const webm::SimpleBlock& block,
                                             webm::Action* action) {
    return blockBegins(block, action);
}

webm::Status WebmDemuxer::OnBlockBegin(const webm::ElementMetadata&, const webm::Block& block,
                                       webm::Action* action) {
    return blockBegins(block, action);
}

// Pauses the parser before a video block once a frame has been handed out; the
// parser calls this again when fed next, and it then lets the block through.
webm::Status WebmDemuxer::blockBegins(const webm::Block& block, webm::Action* action) {
    // Track number 0 stands for "none", so a block numbered 0 must not match an unset track. Both
    // flags are worked out anew when the parser repeats the call after a pause.
    inVideoBlock_ = block.track_number == videoTrack_ && videoTrack_ != 0;
    inAudioBlock_ = block.track_number == audioTrack_ && audioTrack_ != 0;
    // Sound passes even when a video frame has been delivered, so the sound lying before the next
    // video block comes out in the same step.
    if (inAudioBlock_) {
        blockSeconds_ = (double(clusterTimecode_) + double(block.timecode)) * double(timecodeScale_) / 1e9;
        *action = webm::Action::kRead;
        return webm::Status(webm::Status::kOkCompleted);
    }
    if (!inVideoBlock_) {
        *action = webm::Action::kSkip;
        return webm::Status(webm::Status::kOkCompleted);
    }
    // step() clears frameReady_ before feeding, which lets this same block through next time.
    if (frameReady_) return webm::Status(webm::Status::kWouldBlock);
    // The block's offset is signed and may be negative, so both parts become double before they
    // are added. Cluster 5000 and offset -40 at 1000000 ns per tick give 4.96 seconds.
    const double ticks = double(clusterTimecode_) + double(block.timecode);
    blockSeconds_ = ticks * double(timecodeScale_) / 1e9;
    *action = webm::Action::kRead;
    return webm::Status(webm::Status::kOkCompleted);
}

webm::Status WebmDemuxer::OnFrame(const webm::FrameMetadata& metadata, webm::Reader* reader,
                                  uint64_t* bytesRemaining) {
    // The base class skips the frame's bytes.
    if (!inVideoBlock_ && !inAudioBlock_) return webm::Callback::OnFrame(metadata, reader, bytesRemaining);
    if (const webm::Status status = readFrame(metadata, reader, bytesRemaining); !status.completed_ok()) return status;
    if (inAudioBlock_) {
        // decode() appends, so the reused buffer is emptied first. Vorbis blocks overlap their
        // neighbours, so packets go through the decoder even when nobody listens.
        samples_.clear();
        vorbis_->decode(frame_.data(), frame_.size(), samples_);
        if (onAudio_ && !samples_.empty()) (*onAudio_)(blockSeconds_, samples_);
        return webm::Status(webm::Status::kOkCompleted);
    }
    // From here on blockBegins() pauses at the next video block, whether or not a callback took
    // this frame.
    frameReady_ = true;
    if (onVideo_) (*onVideo_)(blockSeconds_, frame_);
    return webm::Status(webm::Status::kOkCompleted);
}

// Reads the whole frame into frame_, resuming where a short read stopped.
webm::Status WebmDemuxer::readFrame(const webm::FrameMetadata& metadata, webm::Reader* reader,
                                    uint64_t* bytesRemaining) {
    // Checked before the buffer is allocated. The status is not a success, so feed() ends the data
    // with an error.
    if (metadata.size > kMaxFrameBytes) return webm::Status(webm::Status::kNotEnoughMemory);
    // Equal counts mean that nothing has been read yet. On a resumed call the buffer must keep the
    // bytes it already holds.
    if (*bytesRemaining == metadata.size) frame_.assign(metadata.size, 0);
    // The write position follows from what remains: with 400 of 1000 bytes left, reading goes on
    // at offset 600. A partial success loops again; a failure leaves bytesRemaining correct for a
    // later call.
    while (*bytesRemaining > 0) {
        uint64_t got = 0;
        const webm::Status status =
            reader->Read(*bytesRemaining, frame_.data() + (metadata.size - *bytesRemaining), &got);
        *bytesRemaining -= got;
        if (!status.ok()) return status;
    }
    return webm::Status(webm::Status::kOkCompleted);
}

}  // namespace video
