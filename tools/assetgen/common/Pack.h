#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {
class BitmapData;
}

namespace assetgen {

// The output tree. Every write names a path relative to the root ("assets/images/x.png");
// a file whose bytes are already there is left untouched, so repeated runs keep
// timestamps and produce identical trees.
class Pack {
public:
    explicit Pack(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    void bytes(const std::string& rel, std::span<const std::uint8_t> data);
    void text(const std::string& rel, std::string_view content);
    void png(const std::string& rel, const platform::BitmapData& image);

    // A frame of a non-looping animation that is a passing flash or transition, never a
    // resting look: an animation must not end on it (listed by generateFlashList).
    void markFlash(std::string frameName) { flashFrames_.push_back(std::move(frameName)); }
    const std::vector<std::string>& flashFrames() const { return flashFrames_; }

    // Every path written or confirmed in this run, in call order.
    const std::vector<std::string>& written() const { return written_; }
    int changedCount() const { return changed_; }

private:
    std::filesystem::path root_;
    std::vector<std::string> written_;
    std::vector<std::string> flashFrames_;
    int changed_ = 0;
};

}  // namespace assetgen
