#pragma once
#include <functional>
#include <string>

namespace video {

// Where the video layer's messages go, with the source file and line that made each:
// stderr unless the game routes them elsewhere.
using VideoLogSink = std::function<void(const std::string& line, const char* file, unsigned lineNumber)>;
VideoLogSink& videoLogSink();
// The defaults are the caller's file and line.
void videoLog(const std::string& line, const char* file = __builtin_FILE(), unsigned lineNumber = __builtin_LINE());
// A message about a player's video file: logged, and shown to the player.
void videoTell(const std::string& line, const char* file = __builtin_FILE(), unsigned lineNumber = __builtin_LINE());

}  // namespace video
