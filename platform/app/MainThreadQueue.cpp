/*
 * Collects functions under a mutex and runs them after releasing it, so a running function can
 * itself call post() without deadlock.
 */
#include "platform/app/MainThreadQueue.h"

namespace platform {

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(fn));
}

std::size_t MainThreadQueue::drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(pending_);
    }
    for (auto& fn : batch) fn();
    return batch.size();
}

}  // namespace platform
