#pragma once
#include <cstdint>
#include <memory>

namespace platform {

// What the decoded images and sounds read through Assets hold at once. A screen's assets go
// before the next screen's are made, so this bounds what one screen decodes in total: a
// decode that would pass it is refused (no image, silence) with a message naming the file.
class DecodeBudget {
public:
    static constexpr std::uint64_t kMaxBytes = 384u << 20;

    // Bytes held now.
    static std::uint64_t held();
    // Bytes a decode may still take.
    static std::uint64_t left();
    // Counts `bytes` as held until the returned token goes (any thread).
    static std::shared_ptr<const void> charge(std::uint64_t bytes);
};

}  // namespace platform
