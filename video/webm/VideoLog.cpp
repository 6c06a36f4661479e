/*
 * Sends each message with its source position to one replaceable sink; videoTell() also notifies
 * the player.
 */
#include "video/webm/VideoLog.h"

#include <iostream>

#include "platform/runtime/PlayerNotice.h"

namespace video {

VideoLogSink& videoLogSink() {
    static VideoLogSink sink = [](const std::string& line, const char*, unsigned) { std::cerr << line << '\n'; };
    return sink;
}

void videoTell(const std::string& line, const char* file, unsigned lineNumber) {
    // File and line are passed on explicitly; the defaults would name this line instead of the
    // caller's.
    videoLog(line, file, lineNumber);
    platform::notifyPlayer(line);
}

void videoLog(const std::string& line, const char* file, unsigned lineNumber) {
    // An empty sink silences the log, while videoTell() still notifies the player.
    if (auto& sink = videoLogSink()) sink(line, file, lineNumber);
}

}  // namespace video
