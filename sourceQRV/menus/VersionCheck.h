#pragma once
#include <functional>
#include <string>

namespace game {

// The title screen's one version request: a GET of the configured address on a
// worker thread; `done` runs on the main thread with the error text (empty on an
// answer). With no address configured `done` runs at once with no error; with no
// application to post back to, at once with an error.
void requestVersion(const std::string& url, std::function<void(const std::string& error)> done);

}  // namespace game
