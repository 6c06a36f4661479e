#pragma once
#include <functional>
#include <string>

namespace video {

// Where the video layer's messages go: stderr unless the game routes them elsewhere.
std::function<void(const std::string&)>& videoLogSink();
void videoLog(const std::string& line);

}  // namespace video
