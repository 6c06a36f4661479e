/*
 * Jobs pass from run() through a mutex-guarded deque to one thread, and what they return or throw
 * is posted to the main-thread queue.
 */
#include "platform/app/Worker.h"

#include <exception>

namespace platform {

// thread_ is declared last, so the mutex, condition variable and deque exist before loop() starts
// using them.
Worker::Worker(MainThreadQueue& results) : results_(results), thread_([this] { loop(); }) {}

Worker::~Worker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_one();
    thread_.join();
}

void Worker::run(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void Worker::loop() {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // The lock is released by now, so run() never waits for a job to finish.
        try {
            if (std::function<void()> done = job()) results_.post(std::move(done));
        } catch (...) {
            results_.post([error = std::current_exception()] { std::rethrow_exception(error); });
        }
    }
}

}  // namespace platform
