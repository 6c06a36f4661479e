#include "video/webm/VideoLog.h"

#include <iostream>

namespace video {

VideoLogSink& videoLogSink() {
    static VideoLogSink sink = [](const std::string& line, const std::source_location&) { std::cerr << line << '\n'; };
    return sink;
}

void videoLog(const std::string& line, const std::source_location& where) {
    if (auto& sink = videoLogSink()) sink(line, where);
}

}  // namespace video
