#include "platform/app/UrlOpener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <iostream>

namespace platform {

namespace {
std::shared_ptr<UrlOpener>& current() {
    static std::shared_ptr<UrlOpener> opener = std::make_shared<SystemUrlOpener>();
    return opener;
}
}  // namespace

namespace {
// The program's path from PATH; empty when it is not found.
std::string findProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const auto colon = std::min(dirs.find(':'), dirs.size());
        std::string candidate = std::string(dirs.substr(0, colon)) + "/" + name;
        dirs.remove_prefix(std::min(colon + 1, dirs.size()));
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}
}  // namespace

void SystemUrlOpener::open(const std::string& url) {
    // Everything the child needs is prepared before fork: after it only fork, execv and _exit run.
    std::string program = findProgram("xdg-open");
    if (program.empty()) {
        std::cerr << "openURL: xdg-open not found\n";
        return;
    }
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = fork();
    if (child < 0) {
        std::cerr << "openURL: cannot start xdg-open\n";
        return;
    }
    if (child == 0) {
        // The grandchild runs the opener; the child exits at once, so nothing is left to reap.
        if (fork() == 0) {
            execv(argv[0], argv);
            _exit(127);
        }
        _exit(0);
    }
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
}

std::string withWebScheme(std::string_view url) {
    if (url.substr(0, 7) == "http://" || url.substr(0, 8) == "https://") return std::string(url);
    return "http://" + std::string(url);
}

UrlOpener& urlOpener() { return *current(); }

void setUrlOpener(std::shared_ptr<UrlOpener> opener) {
    current() = opener ? std::move(opener) : std::make_shared<SystemUrlOpener>();
}

void openURL(std::string_view url, std::string_view /*target*/) {
    if (url.find_first_of(std::string_view("\0\r\n", 3)) != std::string_view::npos) {
        std::cerr << "openURL: refused an address with control characters\n";
        return;
    }
    urlOpener().open(withWebScheme(url));
}

}  // namespace platform
