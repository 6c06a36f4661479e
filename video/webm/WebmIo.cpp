/*
 * Serves a regular file to the WebM parser through exact reads, clamped seeks and a position. The
 * constructor fixes size_ once, and later reads and seeks are bounded by it; the position itself
 * lives in the FILE stream.
 */
#include "video/webm/WebmIo.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

#include "platform/assets/Assets.h"
#include "platform/files/Files.h"
#include "video/webm/VideoError.h"

namespace video {

WebmIoFile::WebmIoFile(const std::string& path) : path_(path) {
    // What is no regular file (a FIFO would hold the open until a writer comes) is not opened.
    if (const std::string why = platform::files::notAFile(path); !why.empty())
        throw VideoError("video \"" + path + "\" is not a file: " + why);
    fileInput = std::fopen(path.c_str(), "rb");
    if (!fileInput) throw VideoError("cannot open video \"" + path + "\"");
    struct stat info {};
    // This examines the file actually opened, whereas the check above went by the path, which may
    // have changed in between.
    if (fstat(fileno(fileInput), &info) != 0 || !S_ISREG(info.st_mode)) {
        // The destructor does not run when a constructor throws, so the stream is closed by hand
        // before each throw.
        std::fclose(fileInput);
        throw VideoError("video \"" + path + "\" is not a file");
    }
    if (info.st_size > kMaxFileBytes) {
        std::fclose(fileInput);
        throw VideoError("video \"" + path + "\" is " +
                         platform::files::tooLargeText(std::uint64_t(info.st_size), std::uint64_t(kMaxFileBytes)));
    }
    std::fseek(fileInput, 0, SEEK_END);
    // ftell answers -1 on failure; the size is then 0 and any nonempty read gives no value.
    size_ = std::max<int64_t>(0, std::ftell(fileInput));
    std::fseek(fileInput, 0, SEEK_SET);
}

WebmIoFile::~WebmIoFile() { std::fclose(fileInput); }

std::optional<std::vector<uint8_t>> WebmIoFile::read(size_t length) {
    const int64_t pos = std::ftell(fileInput);
    // Tested before the buffer is allocated, so an absurd length from the container costs no
    // memory.
    if (pos < 0 || static_cast<uint64_t>(size_ - pos) < length) return std::nullopt;
    std::vector<uint8_t> bytes(length);
    if (length > 0 && std::fread(bytes.data(), 1, length, fileInput) != length) {
        // A short fread has already moved the position; going back keeps the promise that a failed
        // read changes nothing.
        std::fseek(fileInput, pos, SEEK_SET);
        return std::nullopt;
    }
    return bytes;
}

int32_t WebmIoFile::seek(double offset, int origin) {
    // NaN would pass through the clamp, and converting it to long is undefined.
    if (std::isnan(offset)) return 0;
    const double base = origin == 0 ? 0.0 : origin == 2 ? double(size_) : tell();
    // In a file of 1000 bytes at position 900, an offset of 250.7 from the current position
    // becomes 1150 and ends at 1000.
    const double target = std::clamp(base + std::trunc(offset), 0.0, double(size_));
    std::fseek(fileInput, static_cast<long>(target), SEEK_SET);
    return 0;
}

double WebmIoFile::tell() { return double(std::ftell(fileInput)); }

std::string WebmIoFile::name() const { return platform::Assets::fileName(path_); }

}  // namespace video
