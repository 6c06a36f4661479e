#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <vpx/vpx_decoder.h>

namespace platform {
class BitmapData;
}

namespace video {

// A VP8 decoder context and the copy of its current picture into a bitmap.
class VpxDecoder {
public:
    // Throws VideoError when the codec cannot be set up.
    VpxDecoder();
    ~VpxDecoder();
    VpxDecoder(const VpxDecoder&) = delete;
    VpxDecoder& operator=(const VpxDecoder&) = delete;

    // The picture becomes this frame; false (keeping the previous picture) when the
    // bytes are not a decodable frame, or a key frame larger than WebmDemuxer::kMaxSide a side.
    bool decode(const std::vector<uint8_t>& frame);
    // Converts the current picture into the bitmap's pixels in place. Does nothing
    // before the first picture, or when the picture's size is not the bitmap's.
    bool getAndRenderFrame(platform::BitmapData& bitmap);
    int pictureWidth() const;
    int pictureHeight() const;

    // Names the codec interface.
    static std::string version();

private:
    vpx_codec_ctx_t context{};
    vpx_image_t* picture_ = nullptr;
};

}  // namespace video
