#include "video/webm/VideoLog.h"

#include <iostream>

namespace video {

VideoLogSink& videoLogSink() {
    static VideoLogSink sink = [](const std::string& line, const char*, unsigned) { std::cerr << line << '\n'; };
    return sink;
}

void videoLog(const std::string& line, const char* file, unsigned lineNumber) {
    if (auto& sink = videoLogSink()) sink(line, file, lineNumber);
}

}  // namespace video
