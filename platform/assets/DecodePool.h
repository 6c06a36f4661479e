#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

// A few threads running decoding jobs, first come first served. The jobs share nothing
// with the main thread but what they were given and their own results.
class DecodePool {
public:
    explicit DecodePool(std::size_t threads);
    // Drops the jobs not started, waits for the running ones, joins the threads.
    ~DecodePool();
    DecodePool(const DecodePool&) = delete;
    DecodePool& operator=(const DecodePool&) = delete;

    void run(std::function<void()> job);
    // Drops the jobs not started yet.
    void dropPending();

    // Half the processor's threads, from 2 to 8.
    static std::size_t defaultThreads();

private:
    void loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace platform
