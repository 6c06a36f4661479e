#pragma once
#include <stdexcept>

namespace video {

// A video that cannot be opened: missing file, not a WebM with a VP8 track, or too large.
class VideoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace video
