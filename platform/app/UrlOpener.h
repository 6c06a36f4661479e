#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens an address in the user's browser. Nothing is reported back.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const std::string& url) = 0;
};

// Runs "xdg-open <url>" as a detached process (argument vector, no shell).
class SystemUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override;
};

// Keeps the addresses instead (headless runs and tests).
class RecordingUrlOpener : public UrlOpener {
public:
    void open(const std::string& url) override { opened.push_back(url); }
    std::vector<std::string> opened;
};

// "http://" in front of an address that does not start with "http://" or "https://".
std::string withWebScheme(std::string_view url);

UrlOpener& urlOpener();
// Null restores the system opener.
void setUrlOpener(std::shared_ptr<UrlOpener> opener);

// Opens withWebScheme(url). The target window name is accepted and ignored;
// an address holding a NUL or a line break is refused.
void openURL(std::string_view url, std::string_view target = "_blank");

}  // namespace platform
