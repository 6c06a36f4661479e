#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// Work handed to the main thread from any thread; run by the loop's update phase.
class MainThreadQueue {
public:
    void post(std::function<void()> fn);
    // Runs what was posted before this call, in posting order. Work posted while
    // it runs waits for the next call. Returns the number run.
    std::size_t drain();

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace platform
