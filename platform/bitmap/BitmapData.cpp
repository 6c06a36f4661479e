/*
 * Stores ARGB pixels in memory and edits them: single pixels, rectangles, copies between bitmaps,
 * channel copies and colour transforms. Pixel access goes through stored(), which reads released
 * pixels back from their source the first time they are needed. Region edits clip their rectangle
 * first, write through at(), and finish with touch(). The version that touch() raises is compared
 * with the one noted by setPixelSource(), and that decides whether the pixels may be released and
 * whether the premultiplied texture image still holds.
 */
#include "platform/bitmap/BitmapData.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

#include "platform/bitmap/PixelMath.h"

namespace platform {

namespace {

// Atomic because bitmaps may be constructed on several threads; ids start at 1, so the field's
// default of 0 is not a used id.
std::atomic<uint64_t> nextId{1};

// Multiplies in 64 bits: 65536 x 65536 would overflow an int, and the limit test would then work
// on a wrong product.
void checkSize(int width, int height) {
    if (int64_t(width) * int64_t(height) > BitmapData::kMaxPixels)
        throw ImageError("bitmap of " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
}

// Reads one channel (given as a single flag) of a pixel; -1 for an unknown flag.
int shiftOf(uint32_t channel) {
    // Only single flags match: RED | GREEN is 3, falls to the default and gives -1, on which
    // copyChannel does nothing.
    switch (channel) {
        case BitmapDataChannel::RED:
            return 16;
        case BitmapDataChannel::GREEN:
            return 8;
        case BitmapDataChannel::BLUE:
            return 0;
        case BitmapDataChannel::ALPHA:
            return 24;
        default:
            return -1;
    }
}

// The part of srcRect that exists in the source and lands inside the destination:
// source pixel (sx + i, sy + j) goes to (dx + i, dy + j) for i in [left, right), j in [top, bottom).
struct CopyRegion {
    // Offsets i and j count from the unclipped top left of srcRect, so one pair indexes source,
    // destination and alpha bitmap alike.
    int64_t sx, sy, dx, dy, left, top, right, bottom;
    bool empty() const { return right <= left || bottom <= top; }
};

CopyRegion copyRegion(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint, int destWidth,
                      int destHeight) {
    CopyRegion r;
    r.sx = pixel::toPixel(srcRect.x);
    r.sy = pixel::toPixel(srcRect.y);
    r.dx = pixel::toPixel(destPoint.x);
    r.dy = pixel::toPixel(destPoint.y);
    // Example in x: sx -2, dx 3, width 10, source 5 wide, destination 6 wide. left is max(0, 2,
    // -3) = 2 and right is min(10, 7, 3) = 3, so one column is copied, from source x 0 to
    // destination x 5.
    r.left = std::max<int64_t>({0, -r.sx, -r.dx});
    r.top = std::max<int64_t>({0, -r.sy, -r.dy});
    r.right = std::min<int64_t>({pixel::toPixel(srcRect.width), src.width() - r.sx, destWidth - r.dx});
    r.bottom = std::min<int64_t>({pixel::toPixel(srcRect.height), src.height() - r.sy, destHeight - r.dy});
    return r;
}

// Reads the source pixels of a copy region (opaque sources read with alpha 0xFF).
// A copy within one bitmap reads from a snapshot of the region so overlaps stay intact.
class SourceReader {
public:
    // Needs a non-empty region, since the snapshot's size is taken from right - left as an
    // unsigned number; callers test empty() first.
    SourceReader(const BitmapData& src, const BitmapData& dest, const CopyRegion& r)
        : pixels_(src.data()), stride_(size_t(src.width())), opaque_(!src.transparent()) {
        // For two different bitmaps the origin stays (0, 0) and pixels_ points straight into the
        // source, so the source must not change while the reader is in use.
        if (&src != &dest) return;
        x0_ = r.sx + r.left;
        y0_ = r.sy + r.top;
        size_t w = size_t(r.right - r.left);
        for (int64_t y = y0_; y < r.sy + r.bottom; ++y) {
            const uint32_t* row = src.data() + size_t(y) * stride_ + size_t(x0_);
            snapshot_.insert(snapshot_.end(), row, row + w);
        }
        // From here the reader addresses the snapshot, whose rows are only w long; at() subtracts
        // x0_ and y0_, so callers go on using source coordinates.
        pixels_ = snapshot_.data();
        stride_ = w;
    }
    uint32_t operator()(int64_t x, int64_t y) const {
        uint32_t p = *at(x, y);
        return opaque_ ? (p | 0xFF000000u) : p;
    }
    // The stored pixels from (x, y) on along the row; alpha as stored.
    const uint32_t* at(int64_t x, int64_t y) const { return pixels_ + size_t(y - y0_) * stride_ + size_t(x - x0_); }
    bool opaque() const { return opaque_; }

private:
    const uint32_t* pixels_;
    size_t stride_;
    bool opaque_;
    int64_t x0_ = 0, y0_ = 0;
    std::vector<uint32_t> snapshot_;
};

}  // namespace

// fixAlpha reads transparent_, so that member must be set before the fill colour is worked out.
// The size is checked before memory is allocated.
BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent), id_(nextId++) {
    checkSize(width_, height_);
    // Transparent black is the zeroing of a fresh vector, which is a memset.
    const uint32_t fill = fixAlpha(fillColor);
    if (fill == 0)
        pixels_.resize(size_t(width_) * size_t(height_));
    else
        pixels_.assign(size_t(width_) * size_t(height_), fill);
}

std::shared_ptr<BitmapData> BitmapData::create(int width, int height, bool transparent, uint32_t fillColor) {
    return std::make_shared<BitmapData>(width, height, transparent, fillColor);
}

// Starts from a 0x0 bitmap and moves the buffer in, which avoids filling pixels that would be
// thrown away at once.
std::shared_ptr<BitmapData> BitmapData::fromPixels(int width, int height, std::vector<uint32_t> pixels,
                                                   bool transparent) {
    auto bmp = create(0, 0, transparent);
    width = std::max(0, width);
    height = std::max(0, height);
    checkSize(width, height);
    // Pads a short vector and cuts a long one, so that the index arithmetic in at() holds for the
    // stored size.
    pixels.resize(size_t(width) * size_t(height), 0);
    // Runs after the padding, so missing pixels of an opaque image become opaque black.
    if (!transparent)
        for (uint32_t& p : pixels) p |= 0xFF000000u;
    bmp->width_ = width;
    bmp->height_ = height;
    bmp->pixels_ = std::move(pixels);
    return bmp;
}

// Builds a bitmap that has a texture image but no straight pixels: released_ is set, so the first
// pixel access calls the source through stored(). Unlike fromPixels, a buffer of the wrong length
// is refused rather than padded.
std::shared_ptr<BitmapData> BitmapData::fromTextureImage(int width, int height, std::vector<uint32_t> rgba,
                                                         PixelSource source) {
    auto bmp = create(0, 0, true);
    checkSize(width, height);
    if (rgba.size() != size_t(std::max(0, width)) * size_t(std::max(0, height)))
        throw ImageError("a texture image of the wrong size");
    bmp->width_ = width;
    bmp->height_ = height;
    bmp->textureImage_ = std::move(rgba);
    bmp->setPixelSource(std::move(source));
    bmp->released_ = true;
    return bmp;
}

// Once the version has moved on, the image no longer matches the pixels and is hidden; its memory
// stays held until dropTextureImage().
const uint32_t* BitmapData::textureImage() const {
    return textureImage_.empty() || version_ != sourceVersion_ ? nullptr : textureImage_.data();
}

// Swapping with an empty vector gives the memory back, whereas clear() would keep the capacity.
void BitmapData::dropTextureImage() { std::vector<uint32_t>().swap(textureImage_); }

// The empty case is tested because data() of an empty vector need not be null.
const uint32_t* BitmapData::data() const {
    const auto& pixels = stored();
    return pixels.empty() ? nullptr : pixels.data();
}

// The version rises at the call, not at the writes. Call this again for each batch of changes, as
// later writes through a kept pointer do not raise it.
uint32_t* BitmapData::mutableData() {
    auto& pixels = stored();
    touch();
    return pixels.empty() ? nullptr : pixels.data();
}

void BitmapData::setPixelSource(PixelSource source) {
    source_ = std::move(source);
    // Ties the source to the present contents: the next touch() makes the versions differ, after
    // which the source no longer stands for these pixels.
    sourceVersion_ = version_;
}

bool BitmapData::releasePixels() {
    // Without these tests edited pixels could be lost, because the source only yields the image as
    // it was when set. keepPixels_ stops a bitmap from being released and read again over and
    // over.
    if (!source_ || released_ || keepPixels_ || version_ != sourceVersion_ || pixels_.empty()) return false;
    std::vector<uint32_t>().swap(pixels_);
    released_ = true;
    return true;
}

// Reached from const methods too, where it may fill pixels_, so even plain reads of one released
// bitmap from two threads need a lock. The version is left alone, since reading the same image
// back is no change.
std::vector<uint32_t>& BitmapData::stored() const {
    if (!released_) return pixels_;
    released_ = false;
    // Read again once: a bitmap whose pixels are wanted after its upload keeps them.
    keepPixels_ = true;
    std::vector<uint32_t> again = source_();
    // at() does no bounds check of its own, so the buffer must match width times height even when
    // the source fails to deliver.
    if (again.size() != size_t(width_) * size_t(height_)) {
        std::fprintf(stderr, "A %dx%d image could not be read again; it stays transparent.\n", width_, height_);
        again.assign(size_t(width_) * size_t(height_), 0);
    }
    pixels_ = std::move(again);
    return pixels_;
}

void BitmapData::assign(const BitmapData& other) {
    if (disposed_ || &other == this) return;
    width_ = other.width_;
    height_ = other.height_;
    transparent_ = other.transparent_;
    // Goes through stored() so that a released bitmap is read back before it is copied.
    pixels_ = other.stored();
    // Cancels a pending read of this bitmap's own source, which would otherwise overwrite the
    // copied pixels. The touch() below then parts the version from the old source and texture
    // image.
    released_ = false;
    touch();
}

// Position and size are rounded separately, not the right edge: x 0.6 and width 1.6 become 1 and
// 2, covering columns 1 and 2, though the edge at 2.2 would round to 2.
BitmapData::IntRect BitmapData::clipToBounds(const Rectangle& r) const {
    int64_t x0 = pixel::toPixel(r.x), y0 = pixel::toPixel(r.y);
    int64_t x1 = x0 + pixel::toPixel(r.width), y1 = y0 + pixel::toPixel(r.height);
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, width_);
    y1 = std::min<int64_t>(y1, height_);
    // An empty result has both w and h at 0, so callers need to test w only.
    if (x1 <= x0 || y1 <= y0) return {};
    return {int(x0), int(y0), int(x1 - x0), int(y1 - y0)};
}

uint32_t BitmapData::getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFF; }

uint32_t BitmapData::getPixel32(int x, int y) const {
    // A disposed bitmap is 0x0, so each coordinate fails here and the empty buffer is not indexed.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return at(x, y);
}

void BitmapData::setPixel(int x, int y, uint32_t rgb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    at(x, y) = (at(x, y) & 0xFF000000u) | (rgb & 0xFFFFFF);
    touch();
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    // Keeps the rule that pixels of an opaque bitmap hold alpha 0xFF, whatever the caller passes.
    at(x, y) = fixAlpha(argb);
    touch();
}

std::vector<uint8_t> BitmapData::getPixels(const Rectangle& r) const {
    IntRect c = clipToBounds(r);
    std::vector<uint8_t> out;
    out.reserve(size_t(c.w) * size_t(c.h) * 4);
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            uint32_t p = at(x, y);
            // Written channel by channel, so the byte order does not depend on the machine's
            // endianness.
            out.push_back(uint8_t(pixel::alpha(p)));
            out.push_back(uint8_t(pixel::red(p)));
            out.push_back(uint8_t(pixel::green(p)));
            out.push_back(uint8_t(pixel::blue(p)));
        }
    return out;
}

// The bytes belong to the clipped rectangle, not the requested one: 4 columns starting at x -1
// take 3 pixels, or 12 bytes, per row. This matches what getPixels returns for the same rectangle.
void BitmapData::setPixels(const Rectangle& r, const std::vector<uint8_t>& bytes) {
    IntRect c = clipToBounds(r);
    if (c.w == 0) return;
    size_t i = 0;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) {
            // A partial pixel is dropped: 10 bytes write two pixels and leave the last two bytes
            // unused. The version still has to rise for the pixels already written.
            if (i + 4 > bytes.size()) {
                touch();
                return;
            }
            at(x, y) = fixAlpha(pixel::pack(bytes[i], bytes[i + 1], bytes[i + 2], bytes[i + 3]));
            i += 4;
        }
    touch();
}

void BitmapData::fillRect(const Rectangle& r, uint32_t argb) {
    IntRect c = clipToBounds(r);
    if (c.w == 0) return;
    uint32_t v = fixAlpha(argb);
    for (int y = c.y; y < c.y + c.h; ++y) {
        // Zero is the one fill here that can be set bytewise; it occurs only on transparent
        // bitmaps, as fixAlpha makes it non-zero on opaque ones.
        if (v == 0)
            std::memset(&at(c.x, y), 0, size_t(c.w) * sizeof(uint32_t));
        else
            std::fill_n(&at(c.x, y), c.w, v);
    }
    touch();
}

// Clips once, then takes either a row copy or a per-pixel path for alpha bitmaps and merging.
void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                            const BitmapData* alphaBitmap, const Point* alphaPoint, bool mergeAlpha) {
    CopyRegion r = copyRegion(src, srcRect, destPoint, width_, height_);
    if (r.empty()) return;
    int64_t ax = alphaPoint ? pixel::toPixel(alphaPoint->x) : 0, ay = alphaPoint ? pixel::toPixel(alphaPoint->y) : 0;
    SourceReader read(src, *this, r);
    if (!alphaBitmap && !mergeAlpha) {
        // A plain copy, row by row: opaque source or destination sets alpha to 0xFF.
        uint32_t opaqueAlpha = read.opaque() || !transparent_ ? 0xFF000000u : 0;
        for (int64_t j = r.top; j < r.bottom; ++j) {
            // at() gives alpha as stored, so opaqueAlpha has to supply the 0xFF. The rows cannot
            // overlap, as a copy within one bitmap reads from the snapshot, which is what allows
            // memcpy.
            const uint32_t* from = read.at(r.sx + r.left, r.sy + j);
            uint32_t* to = &at(int(r.dx + r.left), int(r.dy + j));
            size_t n = size_t(r.right - r.left);
            if (opaqueAlpha == 0)
                std::memcpy(to, from, n * sizeof(uint32_t));
            else
                for (size_t i = 0; i < n; ++i) to[i] = from[i] | opaqueAlpha;
        }
        touch();
        return;
    }
    for (int64_t j = r.top; j < r.bottom; ++j)
        for (int64_t i = r.left; i < r.right; ++i) {
            uint32_t s = read(r.sx + i, r.sy + j);
            if (alphaBitmap) {
                // Outside the alpha bitmap getPixel32 gives 0, so the source pixel turns clear:
                // merging then leaves the destination, while replacing clears it if it is
                // transparent.
                uint32_t a = pixel::alpha(alphaBitmap->getPixel32(int(ax + i), int(ay + j)));
                // Two alphas of 128 give 128 * 128 / 255 = 64, rounded down.
                s = (s & 0xFFFFFF) | ((pixel::alpha(s) * a / 255) << 24);
            }
            uint32_t& d = at(int(r.dx + i), int(r.dy + j));
            d = fixAlpha(mergeAlpha ? pixel::sourceOver(s, d) : s);
        }
    touch();
}

void BitmapData::copyChannel(const BitmapData& src, const Rectangle& srcRect, const Point& destPoint,
                             uint32_t sourceChannel, uint32_t destChannel) {
    int from = shiftOf(sourceChannel), to = shiftOf(destChannel);
    // Alpha of an opaque bitmap must stay 0xFF, so a copy into it is ignored, as is an unknown
    // channel.
    if (from < 0 || to < 0 || (to == 24 && !transparent_)) return;
    CopyRegion r = copyRegion(src, srcRect, destPoint, width_, height_);
    if (r.empty()) return;
    SourceReader read(src, *this, r);
    uint32_t mask = 0xFFu << to;
    for (int64_t j = r.top; j < r.bottom; ++j)
        for (int64_t i = r.left; i < r.right; ++i) {
            // The reader reports alpha 0xFF for an opaque source, so copying its ALPHA writes 255.
            uint32_t value = (read(r.sx + i, r.sy + j) >> from) & 0xFF;
            uint32_t& d = at(int(r.dx + i), int(r.dy + j));
            d = (d & ~mask) | (value << to);
        }
    touch();
}

void BitmapData::colorTransform(const Rectangle& r, const ColorTransform& ct) {
    IntRect c = clipToBounds(r);
    if (c.w == 0) return;
    for (int y = c.y; y < c.y + c.h; ++y)
        for (int x = c.x; x < c.x + c.w; ++x) at(x, y) = fixAlpha(pixel::transformColor(at(x, y), ct));
    touch();
}

// The copy has its own id and no pixel source, so releasePixels() refuses it until one is set.
std::shared_ptr<BitmapData> BitmapData::clone() const { return fromPixels(width_, height_, stored(), transparent_); }

void BitmapData::dispose() {
    if (disposed_) return;
    disposed_ = true;
    width_ = height_ = 0;
    std::vector<uint32_t>().swap(pixels_);
    dropTextureImage();
    // Must be cleared along with the source, or the next pixel access would try to call an empty
    // function.
    released_ = false;
    source_ = nullptr;
    touch();
}

}  // namespace platform
