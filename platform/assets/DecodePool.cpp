/*
 * Worker threads share one mutex-guarded queue: run() appends, loop() takes from the front and
 * runs each job unlocked, so jobs can overlap.
 */
#include "platform/assets/DecodePool.h"

#include <algorithm>

namespace platform {

DecodePool::DecodePool(std::size_t threads) {
    for (std::size_t i = 0; i < std::max<std::size_t>(1, threads); ++i) threads_.emplace_back([this] { loop(); });
}

DecodePool::~DecodePool() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    for (auto& thread : threads_) thread.join();
}

void DecodePool::run(std::function<void()> job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void DecodePool::dropPending() {
    // Declared outside the lock's scope, so the jobs and whatever they captured are destroyed
    // after the mutex is released.
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        dropped.swap(jobs_);
    }
}

std::size_t DecodePool::defaultThreads() {
    // An unknown thread count reads as 0 and gives 2; 12 gives 6, 32 gives 8.
    return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 2, 2, 8);
}

void DecodePool::loop() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        job();
    }
}

}  // namespace platform
