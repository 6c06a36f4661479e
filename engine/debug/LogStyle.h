#pragma once
#include <functional>
#include <optional>
#include <string>

namespace vx::debug {

// How one kind of message shows in the debugger's log.
struct LogStyle {
    std::string prefix;
    std::string color = "FFFFFF";  // six hexadecimal RGB digits
    int size = 12;
    bool bold = false;
    bool italic = false;
    bool underlined = false;
    std::optional<std::string> errorSound;
    bool openConsole = false;
    std::function<void()> callbackFunction;

    static LogStyle NORMAL;
    static LogStyle WARNING;
    static LogStyle ERROR;
    static LogStyle NOTICE;
    static LogStyle CONSOLE;
};

}  // namespace vx::debug
