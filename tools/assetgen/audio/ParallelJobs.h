#pragma once
#include <algorithm>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace assetgen {

// Runs `job(i)` for i in [0, count) on a few threads and returns the results in index
// order. Each job must depend on its index alone, so the output is the same on every run.
template <typename Result>
std::vector<Result> runJobs(std::size_t count, const std::function<Result(std::size_t)>& job) {
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<Result> results(count);
    for (std::size_t first = 0; first < count; first += workers) {
        std::vector<std::future<Result>> batch;
        for (std::size_t i = first; i < std::min(count, first + workers); ++i)
            batch.push_back(std::async(std::launch::async, job, i));
        for (std::size_t k = 0; k < batch.size(); ++k) results[first + k] = batch[k].get();
    }
    return results;
}

}  // namespace assetgen
