#pragma once
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace video {

// A byte source the container reader pulls the file through.
class WebmIo {
public:
    WebmIo() = default;
    WebmIo(const WebmIo&) = delete;
    WebmIo& operator=(const WebmIo&) = delete;
    virtual ~WebmIo() = default;

    // The next `length` bytes, or no value when fewer remain (the position is then unchanged).
    virtual std::optional<std::vector<uint8_t>> read(size_t length) {
        (void)length;
        return std::nullopt;
    }
    // Origin 0 counts from the start, 2 from the end, anything else from the current position.
    // The offset is truncated toward zero; the position stays within the file. Always answers 0.
    virtual int32_t seek(double offset, int origin) {
        (void)offset;
        (void)origin;
        return 0;
    }
    virtual double tell() { return 0; }
    // What messages call the source.
    virtual std::string name() const { return "a video"; }
};

// Reads a file of the file system (a path relative to the working folder, not an asset id).
class WebmIoFile : public WebmIo {
public:
    // What a video file may weigh, checked at the open (it is read a frame at a time).
    static constexpr int64_t kMaxFileBytes = int64_t{256} << 20;

    // Throws VideoError when the file cannot be opened, is no regular file or is larger
    // than kMaxFileBytes.
    explicit WebmIoFile(const std::string& path);
    ~WebmIoFile() override;

    std::optional<std::vector<uint8_t>> read(size_t length) override;
    int32_t seek(double offset, int origin) override;
    double tell() override;
    // The file as messages name it: from the asset tree's base folder.
    std::string name() const override;

private:
    std::string path_;
    std::FILE* fileInput = nullptr;
    int64_t size_ = 0;
};

}  // namespace video
