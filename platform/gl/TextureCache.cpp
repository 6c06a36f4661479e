/*
 * Keeps one GL texture per bitmap id and refills it when the bitmap's version differs from the one
 * last uploaded. texture() uploads whole images on demand, while uploadAhead() can spread the rows
 * over several calls. Both finish in uploaded(), which records the version and lets the bitmap
 * give up its pixels. Entries hold weak references, so the cache does not keep bitmaps alive, and
 * sweep() has to be called to free the textures of those that have gone.
 */
#include "platform/gl/TextureCache.h"

#include <algorithm>
#include <cstdio>

#include "platform/bitmap/PixelMath.h"

namespace platform {

TextureCache::TextureCache() {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize_);
    glGenTextures(1, &transparent_);
    glBindTexture(GL_TEXTURE_2D, transparent_);
    const uint8_t clear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, clear);
}

TextureCache::~TextureCache() {
    for (auto& [id, entry] : entries_) glDeleteTextures(1, &entry.texture);
    glDeleteTextures(1, &transparent_);
}

void TextureCache::premultiplyRows(const BitmapData& bitmap, int firstRow, int rows, std::vector<uint8_t>& bytes) {
    // Widened before multiplying, so a large bitmap cannot overflow int.
    const size_t count = size_t(bitmap.width()) * size_t(rows);
    bytes.resize(count * 4);
    pixel::premultiplyToRgba(bitmap.data() + size_t(firstRow) * size_t(bitmap.width()), count, bytes.data());
}

void TextureCache::upload(GLuint texture, const BitmapData& bitmap) {
    const int width = bitmap.width(), height = bitmap.height();
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The texture image is sent as it is, without the premultiplying step the other path needs.
    if (const uint32_t* rgba = bitmap.textureImage()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    if (!bitmap.data()) return;
    // Band by band, so a large bitmap is not copied whole on its way to the texture.
    const int band = std::max(1, kUploadBandBytes / std::max(1, width * 4));
    // Shared by the bands: the first is the largest, so later ones reuse its memory.
    std::vector<uint8_t> bytes;
    // At width 1024 a band is 1048576 / 4096 = 256 rows, so 600 rows go up as 256, 256 and 88.
    for (int row = 0; row < height; row += band) {
        const int rows = std::min(band, height - row);
        premultiplyRows(bitmap, row, rows, bytes);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    }
}

GLuint TextureCache::texture(const std::shared_ptr<BitmapData>& bitmap) {
    if (!bitmap || bitmap->empty()) return transparent_;
    if (bitmap->width() > maxSize_ || bitmap->height() > maxSize_) {
        // insert reports true only the first time an id is added, which limits the message to one
        // per bitmap id.
        if (refused_.insert(bitmap->id()).second)
            std::fprintf(stderr, "Bitmap of %dx%d exceeds the texture size limit %d; drawn transparent.\n",
                         bitmap->width(), bitmap->height(), int(maxSize_));
        return transparent_;
    }
    // Creates an entry with texture 0 when the id is new; the GL name is made just below.
    Entry& entry = entries_[bitmap->id()];
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
        entry.bitmap = bitmap;
    }
    if (entry.version != bitmap->version()) {
        upload(entry.texture, *bitmap);
        uploaded(entry, *bitmap);
    }
    return entry.texture;
}

// Resetting rowsAhead makes a later uploadAhead() of a new version start at row 0. It also
// discards partial progress when a draw has uploaded the whole image in the meantime.
void TextureCache::uploaded(Entry& entry, BitmapData& bitmap) {
    entry.version = bitmap.version();
    entry.rowsAhead = 0;
    ++uploadCount_;
    // An image read from a file lives on in the texture alone.
    bitmap.releasePixels();
    bitmap.dropTextureImage();
}

bool TextureCache::uploadAhead(const std::shared_ptr<BitmapData>& bitmap, int64_t& budget) {
    const uint32_t* rgba = bitmap ? bitmap->textureImage() : nullptr;
    const int width = bitmap ? bitmap->width() : 0, height = bitmap ? bitmap->height() : 0;
    // Bitmaps that cannot go up row by row are handed to texture(), which uploads or refuses them
    // at once. Their full pixel count is still charged, so the budget can go negative; a null
    // bitmap costs nothing.
    if (!rgba || width > maxSize_ || height > maxSize_) {
        if (bitmap) texture(bitmap);
        budget -= int64_t(width) * height;
        return true;
    }
    Entry& entry = entries_[bitmap->id()];
    if (entry.version == bitmap->version()) return true;
    if (!entry.texture) {
        glGenTextures(1, &entry.texture);
        entry.bitmap = bitmap;
    }
    // An untouched image that fits the budget goes up in one call; one already begun continues by
    // rows.
    if (entry.rowsAhead == 0 && int64_t(width) * height <= budget) {
        upload(entry.texture, *bitmap);
        budget -= int64_t(width) * height;
        uploaded(entry, *bitmap);
        return true;
    }
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Storage is allocated only before the first rows, because doing it again would discard the
    // rows already sent.
    if (entry.rowsAhead == 0)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // At least one row goes up even when the budget is spent, so repeated calls always finish. A
    // budget of 5000 at width 1000 sends 5 rows, or fewer if fewer remain.
    const int rows = int(std::clamp<int64_t>(budget / width, 1, height - entry.rowsAhead));
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, entry.rowsAhead, width, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba + size_t(entry.rowsAhead) * size_t(width));
    entry.rowsAhead += rows;
    budget -= int64_t(rows) * width;
    if (entry.rowsAhead < height) return false;
    uploaded(entry, *bitmap);
    return true;
}

size_t TextureCache::sweep() {
    size_t deleted = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // The locked pointer keeps the bitmap alive while disposed() is read. Disposed bitmaps
        // lose their texture too, even if something still holds them.
        std::shared_ptr<BitmapData> bitmap = it->second.bitmap.lock();
        if (!bitmap || bitmap->disposed()) {
            glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
            ++deleted;
        } else {
            ++it;
        }
    }
    return deleted;
}

}  // namespace platform
