#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/bitmap/BitmapData.h"
#include "platform/gl/GlApi.h"

namespace platform {

// GL textures of bitmaps: uploaded premultiplied on first use, uploaded again
// when the bitmap's version changes, deleted once the bitmap is gone.
// Needs a current GL context.
class TextureCache {
public:
    TextureCache();
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The bitmap's texture, or a 1x1 transparent one for a null, empty, disposed
    // or oversized bitmap.
    GLuint texture(const std::shared_ptr<BitmapData>& bitmap);
    GLuint transparent() const { return transparent_; }
    // Uploads rows of a bitmap's texture image (BitmapData::textureImage) before anything draws
    // it, about `budget` pixels of them, taken off the budget; true once the texture is whole.
    // A bitmap without one is uploaded as texture() does. A draw before the last rows uploads
    // the whole image again.
    bool uploadAhead(const std::shared_ptr<BitmapData>& bitmap, int64_t& budget);
    // Deletes the textures of bitmaps that no longer exist; how many went.
    size_t sweep();
    size_t size() const { return entries_.size(); }
    size_t uploadCount() const { return uploadCount_; }

    // Premultiplied RGBA bytes of `rows` rows of the bitmap's straight ARGB pixels from `firstRow`.
    static void premultiplyRows(const BitmapData& bitmap, int firstRow, int rows, std::vector<uint8_t>& bytes);
    // Replaces the whole image of `texture` with the bitmap's pixels, premultiplied (its texture
    // image when it has one).
    static void upload(GLuint texture, const BitmapData& bitmap);
    // The premultiplied copy made on the way to a texture is at most about this large.
    static constexpr int kUploadBandBytes = 1 << 20;

private:
    struct Entry {
        std::weak_ptr<BitmapData> bitmap;
        GLuint texture = 0;
        uint64_t version = 0;
        int rowsAhead = 0;  // rows of the texture image uploaded so far by uploadAhead
    };
    // The bitmap's texture was made whole: what every upload ends with.
    void uploaded(Entry& entry, BitmapData& bitmap);
    std::unordered_map<uint64_t, Entry> entries_;
    std::unordered_set<uint64_t> refused_;  // oversized bitmaps already reported
    GLuint transparent_ = 0;
    GLint maxSize_ = 0;
    size_t uploadCount_ = 0;
};

}  // namespace platform
