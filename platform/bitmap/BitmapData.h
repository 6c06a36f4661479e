#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/geom/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "platform/runtime/Object.h"

namespace platform {

// Thrown for images that cannot be decoded, encoded or allocated.
class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Channel flags for copyChannel.
struct BitmapDataChannel {
    static constexpr uint32_t RED = 1;
    static constexpr uint32_t GREEN = 2;
    static constexpr uint32_t BLUE = 4;
    static constexpr uint32_t ALPHA = 8;
};

// A CPU-side image of straight (non-premultiplied) ARGB32 pixels, one uint32
// 0xAARRGGBB per pixel, row-major. Every mutation bumps version(); renderers
// compare it to re-upload lazily. Rectangles and points are rounded to whole
// pixels (floor(v + 0.5)) and clipped; reads outside give 0, writes outside
// are ignored. After dispose() the bitmap is an empty 0x0 image and every
// later call is a harmless no-op.
class BitmapData : public Object {
public:
    // Bitmaps above this many pixels are refused with ImageError.
    static constexpr int64_t kMaxPixels = int64_t(1) << 28;

    // Negative sizes count as 0. An opaque bitmap forces alpha 0xFF.
    BitmapData(int width, int height, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF);
    static std::shared_ptr<BitmapData> create(int width, int height, bool transparent = true,
                                              uint32_t fillColor = 0xFFFFFFFF);
    // Adopts straight ARGB pixels (width * height of them; a short vector is padded with 0).
    static std::shared_ptr<BitmapData> fromPixels(int width, int height, std::vector<uint32_t> pixels,
                                                  bool transparent = true);

    std::string className() const override { return "BitmapData"; }

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return disposed_; }
    // Changes on every mutation.
    uint64_t version() const { return version_; }
    // Unique per bitmap for the life of the process (clones get a new one).
    uint64_t id() const { return id_; }

    // Raw pixels, width * height entries (nullptr when empty).
    const uint32_t* data() const;
    bool empty() const { return width_ == 0 || height_ == 0; }
    // Writable pixels; bumps the version. Keep alpha 0xFF on opaque bitmaps.
    uint32_t* mutableData();

    // Takes size, transparency and pixels of another bitmap (e.g. a decoded image
    // loaded into an object created empty). Ignored once disposed.
    void assign(const BitmapData& other);

    uint32_t getPixel(int x, int y) const;      // 0xRRGGBB
    uint32_t getPixel32(int x, int y) const;    // 0xAARRGGBB
    void setPixel(int x, int y, uint32_t rgb);  // keeps the pixel's alpha
    void setPixel32(int x, int y, uint32_t argb);

    // Bytes A, R, G, B per pixel of the clipped rectangle, row-major.
    std::vector<uint8_t> getPixels(const Rectangle& r) const;
    // Writes A, R, G, B bytes row-major into the clipped rectangle; stops when the bytes run out.
    void setPixels(const Rectangle& r, const std::vector<uint8_t>& bytes);

    void fillRect(const Rectangle& r, uint32_t argb);

    // Copies srcRect of src to destPoint. Without mergeAlpha the pixels are replaced;
    // with it they are drawn source-over. An alpha bitmap multiplies the source alpha
    // by its own alpha, alphaPoint being the spot in it matching srcRect's top left.
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                    const BitmapData* alphaBitmap = nullptr, const Point* alphaPoint = nullptr,
                    bool mergeAlpha = false);

    // Copies one channel of src (RED, GREEN, BLUE or ALPHA) into one channel here.
    void copyChannel(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint, uint32_t sourceChannel,
                     uint32_t destChannel);

    // Each channel of the clipped rectangle becomes clamp(c * multiplier + offset).
    void colorTransform(const Rectangle& r, const ColorTransform& ct);

    // Draws src through an affine matrix onto this bitmap: nearest-pixel sampling
    // without smoothing (exact for whole-pixel moves and quarter turns), bilinear
    // with it. Blends NORMAL, ADD, MULTIPLY, SCREEN, SUBTRACT, ERASE and ALPHA;
    // other modes draw as NORMAL. clip is in this bitmap's pixels.
    void draw(const BitmapData& src, const Matrix* matrix = nullptr, const ColorTransform* ct = nullptr,
              BlendMode blend = BlendMode::NORMAL, const Rectangle* clip = nullptr, bool smoothing = false);

    std::shared_ptr<BitmapData> clone() const;
    void dispose();

    // How the pixels of an image loaded from a file are read again (width * height of them).
    using PixelSource = std::function<std::vector<uint32_t>()>;
    // The pixels as they are now can be read again from `source`.
    void setPixelSource(PixelSource source);
    // Lets go of the pixels when a copy lives elsewhere (a texture) and they can be read
    // again: the bitmap is unchanged since its source was set and they were never read
    // back before. Any later use of the pixels reads them again, once. True when released.
    bool releasePixels();
    bool pixelsReleased() const { return released_; }

    // An image read from a file, decoded ahead (on any thread): its pixels are read from `source`
    // when first used; `rgba` holds them premultiplied as a texture takes them (see
    // pixel::premultiplyToRgba), width * height of them, until the renderer has them.
    static std::shared_ptr<BitmapData> fromTextureImage(int width, int height, std::vector<uint32_t> rgba,
                                                        PixelSource source);
    // The premultiplied RGBA pixels made ahead; null when there are none or the pixels changed since.
    const uint32_t* textureImage() const;
    void dropTextureImage();
    void lock() {}
    void unlock() {}

private:
    struct IntRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    IntRect clipToBounds(const Rectangle& r) const;
    // The pixels, read again from the source first when they were released.
    std::vector<uint32_t>& stored() const;
    uint32_t& at(int x, int y) { return stored()[size_t(y) * size_t(width_) + size_t(x)]; }
    uint32_t at(int x, int y) const { return stored()[size_t(y) * size_t(width_) + size_t(x)]; }
    uint32_t fixAlpha(uint32_t argb) const { return transparent_ ? argb : (argb | 0xFF000000u); }
    void touch() { ++version_; }

    int width_ = 0;
    int height_ = 0;
    bool transparent_ = true;
    bool disposed_ = false;
    uint64_t version_ = 1;
    uint64_t id_ = 0;
    mutable std::vector<uint32_t> pixels_;
    PixelSource source_;
    uint64_t sourceVersion_ = 0;
    mutable bool released_ = false;
    mutable bool keepPixels_ = false;
    std::vector<uint32_t> textureImage_;
};

}  // namespace platform
