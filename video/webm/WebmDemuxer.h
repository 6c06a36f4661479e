#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <webm/callback.h>
#include <webm/reader.h>
#include <webm/webm_parser.h>

#include "video/webm/VorbisTrack.h"
#include "video/webm/WebmIo.h"

namespace video {

// What the file header says of the first VP8 track.
struct WebmInfo {
    int width = 0;
    int height = 0;
    double frameRate = 0;  // 0 when the track gives no frame duration
    double duration = 0;   // seconds
    bool hasSound = false; // a Vorbis track is decoded (only when sound was asked for)
};

// Reads a WebM container frame by frame through a WebmIo. Parse errors never throw
// mid-play: they end the data and leave a message in error().
class WebmDemuxer : private webm::Callback {
public:
    // Larger header sizes are refused at open.
    static constexpr int kMaxSide = 4096;
    // A compressed frame larger than this ends the data as corrupt.
    static constexpr uint64_t kMaxFrameBytes = 16u << 20;

    using FrameCallback = std::function<void(double seconds, const std::vector<uint8_t>& bytes)>;

    // Reads the header up to the first frame. Throws VideoError when there is no VP8
    // track, its size is missing or above kMaxSide, or the header cannot be parsed. With
    // `withSound`, the first Vorbis track is decoded too; one that cannot be is left out
    // with a message.
    explicit WebmDemuxer(WebmIo& io, bool withSound = false);
    ~WebmDemuxer() override;

    const WebmInfo& info() const { return info_; }
    bool hasMore() const { return more_; }
    // Advances to the next video frame and hands it to onVideo before returning; the
    // sound read on the way goes to onAudio as samples (see VorbisTrack). Other tracks are skipped.
    void step(const FrameCallback& onVideo, const FrameCallback& onAudio = {});
    // Back to the first frame.
    void restart();
    // Why the data ended early; empty when it ended normally.
    const std::string& error() const { return error_; }
    // Why a Vorbis track is left out; empty when there is none or it plays.
    const std::string& soundError() const { return soundError_; }

private:
    class IoReader;

    // Feeds the parser until it pauses at the next video block, ends or fails.
    void feed();
    webm::Status OnInfo(const webm::ElementMetadata& metadata, const webm::Info& info) override;
    webm::Status OnTrackEntry(const webm::ElementMetadata& metadata, const webm::TrackEntry& entry) override;
    webm::Status OnClusterBegin(const webm::ElementMetadata& metadata, const webm::Cluster& cluster,
                                webm::Action* action) override;
    webm::Status OnSimpleBlockBegin(const webm::ElementMetadata& metadata, const webm::SimpleBlock& block,
                                    webm::Action* action) override;
    webm::Status OnBlockBegin(const webm::ElementMetadata& metadata, const webm::Block& block,
                              webm::Action* action) override;
    webm::Status OnFrame(const webm::FrameMetadata& metadata, webm::Reader* reader,
                         uint64_t* bytesRemaining) override;
    webm::Status blockBegins(const webm::Block& block, webm::Action* action);
    webm::Status readFrame(const webm::FrameMetadata& metadata, webm::Reader* reader, uint64_t* bytesRemaining);

    WebmIo& io_;
    std::unique_ptr<IoReader> reader_;
    std::unique_ptr<webm::WebmParser> parser_;
    WebmInfo info_;
    uint64_t videoTrack_ = 0;
    uint64_t audioTrack_ = 0;
    bool withSound_;
    std::unique_ptr<VorbisTrack> vorbis_;
    uint64_t timecodeScale_ = 1000000;  // nanoseconds per tick
    uint64_t clusterTimecode_ = 0;
    double blockSeconds_ = 0;
    bool inVideoBlock_ = false;
    bool inAudioBlock_ = false;
    bool frameReady_ = false;  // a frame was delivered: pause at the next video block
    bool more_ = true;
    std::vector<uint8_t> frame_;
    std::vector<uint8_t> samples_;
    const FrameCallback* onVideo_ = nullptr;
    const FrameCallback* onAudio_ = nullptr;
    std::string error_;
    std::string soundError_;
};

}  // namespace video
