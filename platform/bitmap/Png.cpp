/*
 * Converts between PNG bytes or files and 32-bit ARGB pixels, using libpng on memory buffers.
 * Decoding checks the signature, lets readRgba fill the pixel storage with R, G, B, A bytes, then
 * repacks each pixel in place; encoding unpacks ARGB into byte rows and hands them to writeRgba.
 * Both directions pass a PngIo to the libpng callbacks, which carries the data and the error text.
 * libpng failures travel by longjmp inside those two helpers, come back as false and leave the
 * public functions as ImageError. pngSize and pngDataSize read the chunk layout directly, without
 * libpng's decoder.
 */
#include "platform/bitmap/Png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <fstream>

#include "platform/files/Files.h"

namespace platform {

namespace {

// Shared by the libpng callbacks: the error text and the memory stream.
struct PngIo {
    std::string error;
    bool refused = false;  // past the size limits, not corrupt
    // Borrowed from the caller, whose buffer has to stay alive until decoding ends.
    const uint8_t* in = nullptr;
    size_t inSize = 0;
    // Stays at or below inSize, which keeps the subtraction in readBytes from wrapping.
    size_t inPos = 0;
    std::vector<uint8_t> out;
};

// The error pointer is set when the png struct is created, so this works even before the read or
// write functions are installed.
PngIo& ioOf(png_structp png) { return *static_cast<PngIo*>(png_get_error_ptr(png)); }

// libpng requires an error handler not to return. The text is stored first because the jump lands
// in the setjmp of readRgba or writeRgba, which only reports false.
[[noreturn]] void onError(png_structp png, png_const_charp message) {
    ioOf(png).error = message ? message : "unknown error";
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

void readBytes(png_structp png, png_bytep dest, size_t length) {
    PngIo& io = *static_cast<PngIo*>(png_get_io_ptr(png));
    // Comparing with the bytes left, rather than adding length to inPos, cannot overflow. A short
    // buffer ends the decoding instead of giving a partial read.
    if (io.inSize - io.inPos < length) png_error(png, "unexpected end of data");
    std::memcpy(dest, io.in + io.inPos, length);
    io.inPos += length;
}

void writeBytes(png_structp png, png_bytep data, size_t length) {
    PngIo& io = *static_cast<PngIo*>(png_get_io_ptr(png));
    io.out.insert(io.out.end(), data, data + length);
}

void flushNothing(png_structp) {}

// Decodes into `rgba`, the bytes R, G, B, A of each pixel in the storage of one uint32;
// false with io.error set on failure. Only plain data lives in this frame, so the error
// jump skips no destructor.
bool readRgba(PngIo& io, std::vector<uint32_t>& rgba, png_uint_32& width, png_uint_32& height) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
    if (!png) {
        io.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> rows;
    // Volatile, so that its value is still defined when read after a longjmp.
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &io, readBytes);
        // Wider than kMaxPngSide, so that a side of, say, 20000 gets past libpng and is refused
        // below with the exact limits in the message.
        png_set_user_limits(png, 1u << 20, 1u << 20);
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        // The product is taken in 64 bits: 16384x16384 passes the side test but is 2^28 pixels,
        // over the 2^26 allowed.
        if (width > kMaxPngSide || height > kMaxPngSide || uint64_t(width) * height > kMaxPngPixels) {
            io.error = "an image of " + std::to_string(width) + "x" + std::to_string(height) +
                       " pixels is too large; the limit is " + std::to_string(kMaxPngSide) + " pixels a side and " +
                       std::to_string(kMaxPngPixels) + " pixels";
            io.refused = true;
            // Jumps directly rather than through png_error, since io.error already holds the
            // message.
            png_longjmp(png, 1);
        }
        int colorType = png_get_color_type(png, info);
        int depth = png_get_bit_depth(png, info);
        // From here to png_read_update_info, transformations are requested that bring each colour
        // type to four 8-bit channels.
        if (depth == 16) png_set_scale_16(png);
        if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
        if (colorType == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(png);
        // Turns a transparent colour or palette alpha into a real alpha channel; the filler below
        // then serves only images that still have none.
        if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
        if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        // Applies the requests to info, so it must come after them and before the row size is
        // asked for.
        png_read_update_info(png, info);
        // The row pointers below step by width * 4 bytes, so a longer row would be written past
        // its place in rgba.
        if (png_get_rowbytes(png, info) != size_t(width) * 4) png_error(png, "unsupported pixel layout");
        rgba.resize(size_t(width) * height);
        rows.resize(height);
        for (png_uint_32 y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(rgba.data() + size_t(y) * width);
        png_read_image(png, rows.data());
        // Reads on to the IEND chunk, so data cut off after the last pixel still counts as
        // corrupt.
        png_read_end(png, nullptr);
        ok = true;
    }
    // Reached on success and after an error jump alike, so the libpng structs are freed on both
    // paths.
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return ok;
}

// `pixels` must hold width * height * channels bytes, tightly packed with no padding between rows.
bool writeRgba(PngIo& io, const std::vector<uint8_t>& pixels, png_uint_32 width, png_uint_32 height, int channels) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, onError, onWarning);
    if (!png) {
        io.error = "out of memory";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    volatile bool ok = false;
    if (info && setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &io, writeBytes, flushNothing);
        png_set_IHDR(png, info, width, height, 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (png_uint_32 y = 0; y < height; ++y)
            png_write_row(png, pixels.data() + size_t(y) * width * size_t(channels));
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return ok;
}

}  // namespace

std::vector<uint32_t> decodePngPixels(const uint8_t* bytes, size_t size, int& width, int& height) {
    // The length test comes first because png_sig_cmp reads eight bytes.
    if (!bytes || size < 8 || png_sig_cmp(bytes, 0, 8) != 0) throw ImageError("not a PNG image");
    PngIo io;
    io.in = bytes;
    io.inSize = size;
    std::vector<uint32_t> pixels;
    png_uint_32 w = 0, h = 0;
    if (!readRgba(io, pixels, w, h))
        throw ImageError((io.refused ? "refused PNG image: " : "corrupt PNG image: ") + io.error);
    // In place, so a large image is never held twice while it loads.
    for (uint32_t& pixel : pixels) {
        // Going through bytes makes the result independent of the machine's byte order: 10 20 30
        // FF becomes 0xFF102030.
        uint8_t p[4];
        std::memcpy(p, &pixel, 4);
        pixel = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    // The size limits keep both values well inside int. They are written only on success.
    width = int(w);
    height = int(h);
    return pixels;
}

std::shared_ptr<BitmapData> decodePng(const uint8_t* bytes, size_t size) {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = decodePngPixels(bytes, size, width, height);
    return BitmapData::fromPixels(width, height, std::move(pixels), true);
}

std::shared_ptr<BitmapData> decodePng(const std::vector<uint8_t>& bytes) {
    return decodePng(bytes.data(), bytes.size());
}

namespace {

uint32_t bigEndian32(const uint8_t* at) {
    return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
}

}  // namespace

std::optional<std::pair<uint32_t, uint32_t>> pngSize(const uint8_t* bytes, size_t size) {
    // The signature, then the IHDR chunk's length and name, then its width and height.
    if (!bytes || size < 24 || png_sig_cmp(bytes, 0, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0)
        return std::nullopt;
    // Width is at bytes 16 to 19 and height at 20 to 23, hence the 24 bytes required. The values
    // are returned as stored, not checked against the limits.
    return std::make_pair(bigEndian32(bytes + 16), bigEndian32(bytes + 20));
}

size_t pngDataSize(const uint8_t* bytes, size_t size) {
    // Each chunk: its length, its name, its data, a checksum.
    for (size_t at = 8; bytes && size >= at && size - at >= 12;) {
        const uint32_t length = bigEndian32(bytes + at);
        // Also keeps the step below inside the buffer, so `at` never passes `size`.
        if (length > size - at - 12) break;
        const bool last = std::memcmp(bytes + at + 4, "IEND", 4) == 0;
        // The 12 bytes are length, name and checksum: an IHDR at 8 with 13 data bytes leads to the
        // next chunk at 33.
        at += 12 + size_t(length);
        if (last) return at;
    }
    return size;
}

std::shared_ptr<BitmapData> loadPng(const std::string& path) {
    std::string why;
    const auto bytes = files::readBytes(path, &why, kMaxPngFileBytes);
    if (!bytes) throw ImageError("cannot open image: " + why);
    try {
        return decodePng(*bytes);
    } catch (const ImageError& e) {
        // Adds the path, which the decoder doesn't know, to the message.
        throw ImageError(std::string(e.what()) + " (\"" + path + "\")");
    }
}

std::vector<uint8_t> encodePng(const BitmapData& bitmap) {
    if (bitmap.width() == 0 || bitmap.height() == 0) throw ImageError("cannot encode an empty bitmap as PNG");
    // An opaque bitmap is written without alpha, at three bytes a pixel.
    int channels = bitmap.transparent() ? 4 : 3;
    size_t count = size_t(bitmap.width()) * size_t(bitmap.height());
    std::vector<uint8_t> bytes(count * size_t(channels));
    const uint32_t* src = bitmap.data();
    uint8_t* out = bytes.data();
    for (size_t i = 0; i < count; ++i, out += channels) {
        const uint32_t p = src[i];
        out[0] = uint8_t(p >> 16);
        out[1] = uint8_t(p >> 8);
        out[2] = uint8_t(p);
        if (channels == 4) out[3] = uint8_t(p >> 24);
    }
    PngIo io;
    if (!writeRgba(io, bytes, png_uint_32(bitmap.width()), png_uint_32(bitmap.height()), channels))
        throw ImageError("cannot encode PNG: " + io.error);
    // A member is not moved implicitly on return, so without std::move the whole file would be
    // copied.
    return std::move(io.out);
}

void savePng(const BitmapData& bitmap, const std::string& path) {
    std::vector<uint8_t> bytes = encodePng(bitmap);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) throw ImageError("cannot write image \"" + path + "\"");
}

}  // namespace platform
