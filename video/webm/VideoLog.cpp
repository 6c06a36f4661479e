#include "video/webm/VideoLog.h"

#include <iostream>

namespace video {

std::function<void(const std::string&)>& videoLogSink() {
    static std::function<void(const std::string&)> sink = [](const std::string& line) {
        std::cerr << line << '\n';
    };
    return sink;
}

void videoLog(const std::string& line) {
    if (auto& sink = videoLogSink()) sink(line);
}

}  // namespace video
