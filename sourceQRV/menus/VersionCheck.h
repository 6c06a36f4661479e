#pragma once
#include <functional>
#include <string>

namespace game {

// The title screen's version request: a GET of the configured address on a worker thread
// that nothing waits for; `done` runs on the main thread with the error text (empty on an
// answer). With no address configured `done` runs at once with no error; with no
// application to post back to, at once with an error. The first request arranges that the
// application's exit stops it.
void requestVersion(const std::string& url, std::function<void(const std::string& error)> done);

// Ends the request under way (its `done` is not run) and waits for its worker: a wait of
// about platform::net::Deadline::kCancelCheckMs at most. The application's exit runs it.
void stopVersionRequest();

}  // namespace game
