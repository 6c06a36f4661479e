#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/app/MainThreadQueue.h"

namespace platform {

// One background thread running jobs in order. A job returns the work that must
// happen on the main thread with its result (or nothing); that work is posted to
// the main-thread queue. An exception thrown by a job is rethrown on the main thread.
class Worker {
public:
    using Job = std::function<std::function<void()>()>;

    explicit Worker(MainThreadQueue& results);
    // Finishes the running job, drops the ones not started, joins the thread.
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    void run(Job job);

private:
    void loop();

    MainThreadQueue& results_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace platform
