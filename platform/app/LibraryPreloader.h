#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AssetLibrary;
class MainThreadQueue;

// Loads asset libraries before the game starts. Each library named with
// addLibraryName is read from the manifest path recorded for it in
// Assets::libraryPaths(), off the main thread; the results come back through the
// main-thread queue, so the library is registered, and onProgress and onComplete
// run, on the main thread at a later update. A library that cannot be read is
// reported on stderr and left out; loading goes on with the next one.
class LibraryPreloader {
public:
    explicit LibraryPreloader(MainThreadQueue& results);
    // Stops the reading: the manifest being read is finished, the rest are dropped and
    // nothing more is reported.
    ~LibraryPreloader();
    LibraryPreloader(const LibraryPreloader&) = delete;
    LibraryPreloader& operator=(const LibraryPreloader&) = delete;

    // A library object already registered: it counts as loaded.
    void addLibrary(std::shared_ptr<AssetLibrary> library);
    void addLibraryName(const std::string& name);

    // Starts reading, once; later calls do nothing. onComplete fires even when there
    // is nothing to read.
    void load();
    // Blocks until every manifest has been read and its result queued (a headless run
    // waits, so that its frames come out the same every time). Returns at once when
    // load() has not run.
    void waitUntilRead();
    // Whether onComplete has fired.
    bool complete() const;

    // Bytes of manifest read so far and in all, after each library.
    std::function<void(double loaded, double total)> onProgress;
    // Once, after the last library.
    std::function<void()> onComplete;

private:
    struct Shared;

    MainThreadQueue& results_;
    std::shared_ptr<Shared> shared_;
    std::vector<std::shared_ptr<AssetLibrary>> libraries_;
    std::vector<std::string> names_;
    bool loading_ = false;
};

}  // namespace platform
