/*
 * Reads library manifests on a worker and brings the results back to the main thread through a
 * queue. load() gives the worker one job that adds up the file sizes, one per manifest, and a last
 * one that queues the completion and then wakes waitUntilRead(). Each manifest job returns a
 * function that registers the library and reports progress. These functions hold Shared weakly and
 * check its owner, so they do nothing once the preloader is gone.
 */
#include "platform/app/LibraryPreloader.h"

#include <cstdint>
#include <filesystem>
#include <future>
#include <iostream>
#include <utility>

#include "platform/app/MainThreadQueue.h"
#include "platform/app/Worker.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"

namespace platform {

// Lives as long as a queued result can still reach it; `owner` is cleared when the
// preloader goes, so results arriving later do nothing. Main thread only, except
// `read`, which the worker sets.
struct LibraryPreloader::Shared {
    LibraryPreloader* owner = nullptr;
    bool complete = false;
    std::promise<void> read;
    std::shared_future<void> readDone;
    std::unique_ptr<Worker> worker;
};

namespace {

struct Manifest {
    std::string name;
    std::string path;
    double bytes = 0;
};

// What the worker knows while it reads; touched by the worker thread only.
struct Reading {
    std::vector<Manifest> manifests;
    double loaded = 0;
    double total = 0;
};

// A size that cannot be had counts as 0, so a missing file does not upset the total; the failure
// is reported when the manifest itself is read.
double fileBytes(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    return ec ? 0 : static_cast<double>(size);
}

}  // namespace

LibraryPreloader::LibraryPreloader(MainThreadQueue& results)
    : results_(results), shared_(std::make_shared<Shared>()) {
    shared_->owner = this;
}

LibraryPreloader::~LibraryPreloader() {
    shared_->owner = nullptr;
    // The last job uses a plain pointer to Shared, so the worker has to go while shared_ still
    // keeps that object alive.
    shared_->worker.reset();
}

void LibraryPreloader::addLibrary(std::shared_ptr<AssetLibrary> library) {
    if (library) libraries_.push_back(std::move(library));
}

void LibraryPreloader::addLibraryName(const std::string& name) { names_.push_back(name); }

void LibraryPreloader::load() {
    if (loading_) return;
    loading_ = true;
    // Library objects are registered already: nothing is left to read for them.
    auto reading = std::make_shared<Reading>();
    const auto& paths = Assets::libraryPaths();
    for (const auto& name : names_) {
        const auto it = paths.find(name);
        // A name without a path is reported and skipped; the completion is queued all the same.
        if (it == paths.end())
            std::cerr << "Asset library " << name << ": no manifest path for the library \"" << name << "\"\n";
        else
            reading->manifests.push_back({name, it->second});
    }

    // From here on readDone is valid, which is how waitUntilRead() can tell that load() has run.
    shared_->readDone = shared_->read.get_future().share();
    shared_->worker = std::make_unique<Worker>(results_);
    Worker& worker = *shared_->worker;
    // Runs ahead of the reading so that the first progress report has the full total: manifests of
    // 300 and 100 bytes give 300 of 400, then 400 of 400.
    worker.run([reading] {
        for (auto& manifest : reading->manifests) reading->total += manifest.bytes = fileBytes(manifest.path);
        return std::function<void()>();
    });
    // A strong pointer in the jobs would let the worker's own work keep alive the Shared that owns
    // the worker.
    const std::weak_ptr<Shared> weak = shared_;
    for (std::size_t i = 0; i < reading->manifests.size(); ++i) {
        worker.run([reading, i, weak] {
            const Manifest& manifest = reading->manifests[i];
            std::string error;
            auto library = AssetLibrary::fromManifestFile(manifest.name, manifest.path, &error);
            // Counted even when the library failed to load, so progress still reaches the total.
            reading->loaded += manifest.bytes;
            // The figures are copied here because the worker may already be changing `reading` for
            // the next manifest when this runs on the main thread.
            return std::function<void()>([weak, library, error, name = manifest.name, loaded = reading->loaded,
                                          total = reading->total] {
                const auto shared = weak.lock();
                if (!shared || !shared->owner) return;
                if (library)
                    Assets::registerLibrary(library);
                else
                    std::cerr << "Asset library " << name << ": " << error << "\n";
                if (shared->owner->onProgress) shared->owner->onProgress(loaded, total);
            });
        });
    }
    MainThreadQueue& results = results_;
    Shared* shared = shared_.get();
    worker.run([&results, shared, weak] {
        // Queued before the waiter wakes, so the completion is there for its next update.
        results.post([weak] {
            const auto alive = weak.lock();
            if (!alive || !alive->owner || alive->complete) return;
            // Set before the callback, so complete() already returns true inside onComplete.
            alive->complete = true;
            if (alive->owner->onComplete) alive->owner->onComplete();
        });
        shared->read.set_value();
        return std::function<void()>();
    });
}

void LibraryPreloader::waitUntilRead() {
    if (shared_->readDone.valid()) shared_->readDone.wait();
}

bool LibraryPreloader::complete() const { return shared_->complete; }

}  // namespace platform
