#pragma once
#include <functional>
#include <source_location>
#include <string>

namespace video {

// Where the video layer's messages go, with the place in the source that made each:
// stderr unless the game routes them elsewhere.
using VideoLogSink = std::function<void(const std::string& line, const std::source_location& where)>;
VideoLogSink& videoLogSink();
void videoLog(const std::string& line, const std::source_location& where = std::source_location::current());

}  // namespace video
