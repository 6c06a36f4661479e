/*
 * Decodes VP8 frames with libvpx and paints the current picture into a bitmap of the same size.
 * decode() feeds one compressed frame to the codec context and points picture_ at the image that
 * comes out; getAndRenderFrame() converts that image from I420 to ARGB. The image's memory belongs
 * to the context, so nothing here frees it.
 */
#include "video/webm/VpxDecoder.h"

#include <algorithm>

#include <vpx/vp8dx.h>

#include "platform/bitmap/BitmapData.h"
#include "video/webm/VideoError.h"
#include "video/webm/WebmDemuxer.h"

namespace video {
namespace {

uint8_t clampByte(int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// BT.601 limited range to opaque ARGB, in 8.8 fixed point.
uint32_t yuvToArgb(int y, int u, int v) {
    // Black, y = 16 with u = v = 128, gives c = 0 and 0 in each channel. White, y = 235, gives c =
    // 65262, and (65262 + 128) >> 8 is 255. Beyond that range y = 255 would give 278, hence the
    // clamp.
    const int c = 298 * (y - 16), d = u - 128, e = v - 128;
    const uint8_t r = clampByte((c + 409 * e + 128) >> 8);
    const uint8_t g = clampByte((c - 100 * d - 208 * e + 128) >> 8);
    const uint8_t b = clampByte((c + 516 * d + 128) >> 8);
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

}  // namespace

VpxDecoder::VpxDecoder() {
    if (vpx_codec_dec_init(&context, vpx_codec_vp8_dx(), nullptr, 0) != VPX_CODEC_OK)
        throw VideoError("cannot start the VP8 decoder");
}

VpxDecoder::~VpxDecoder() { vpx_codec_destroy(&context); }

bool VpxDecoder::decode(const std::vector<uint8_t>& frame) {
    // The codec takes the size as unsigned, so the casts below would cut a longer one.
    if (frame.empty() || frame.size() > UINT32_MAX) return false;
    // A key frame sets the picture size, and the decoder makes room for it: one larger than
    // a video may be is refused from its header.
    vpx_codec_stream_info_t info{};
    // libvpx requires the caller to fill in this size before a peek.
    info.sz = sizeof info;
    // Only a key frame carries a size. When the peek itself fails, the frame still goes on to the
    // decoder, which gives the verdict.
    if (vpx_codec_peek_stream_info(vpx_codec_vp8_dx(), frame.data(), static_cast<unsigned>(frame.size()), &info) ==
            VPX_CODEC_OK &&
        info.is_kf && (info.w > unsigned(WebmDemuxer::kMaxSide) || info.h > unsigned(WebmDemuxer::kMaxSide)))
        return false;
    if (vpx_codec_decode(&context, frame.data(), static_cast<unsigned>(frame.size()), nullptr, 0) != VPX_CODEC_OK)
        return false;
    vpx_codec_iter_t iter = nullptr;
    // A frame can decode without yielding a picture; the earlier one then stays current and the
    // result is still true.
    if (vpx_image_t* img = vpx_codec_get_frame(&context, &iter)) picture_ = img;
    return true;
}

int VpxDecoder::pictureWidth() const { return picture_ ? int(picture_->d_w) : 0; }
int VpxDecoder::pictureHeight() const { return picture_ ? int(picture_->d_h) : 0; }

bool VpxDecoder::getAndRenderFrame(platform::BitmapData& bitmap) {
    if (!picture_ || picture_->fmt != VPX_IMG_FMT_I420) return false;
    const int w = pictureWidth(), h = pictureHeight();
    // The loop writes w * h pixels straight into the bitmap's memory, so the sizes must match
    // exactly.
    if (w != bitmap.width() || h != bitmap.height() || w == 0 || h == 0) return false;
    uint32_t* out = bitmap.mutableData();
    const uint8_t* planeY = picture_->planes[VPX_PLANE_Y];
    const uint8_t* planeU = picture_->planes[VPX_PLANE_U];
    const uint8_t* planeV = picture_->planes[VPX_PLANE_V];
    const int strideY = picture_->stride[VPX_PLANE_Y];
    const int strideU = picture_->stride[VPX_PLANE_U];
    const int strideV = picture_->stride[VPX_PLANE_V];
    for (int row = 0; row < h; ++row) {
        // Rows are stepped by stride, as they may be padded beyond the width. Chroma has half the
        // resolution both ways: the pixel at row 5, column 7 takes the chroma sample at row 2,
        // column 3.
        const uint8_t* y = planeY + ptrdiff_t(row) * strideY;
        const uint8_t* u = planeU + ptrdiff_t(row / 2) * strideU;
        const uint8_t* v = planeV + ptrdiff_t(row / 2) * strideV;
        uint32_t* dst = out + ptrdiff_t(row) * w;
        for (int col = 0; col < w; ++col) dst[col] = yuvToArgb(y[col], u[col / 2], v[col / 2]);
    }
    return true;
}

std::string VpxDecoder::version() { return vpx_codec_iface_name(vpx_codec_vp8_dx()); }

}  // namespace video
