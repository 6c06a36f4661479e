#include "sourceQRV/menus/VersionCheck.h"

#include <memory>
#include <utility>

#include "platform/app/Application.h"
#include "platform/app/Worker.h"
#include "platform/net/HttpsClient.h"

namespace game {

namespace {

constexpr int kTimeoutMs = 10000;

}  // namespace

void requestVersion(const std::string& url, std::function<void(const std::string& error)> done) {
    auto app = platform::Application::current();
    if (url.empty() || !app) {
        done(url.empty() ? "" : "no application to answer on");
        return;
    }
    // One worker for the process: the request never holds up the frame loop.
    static platform::Worker worker(app->mainThreadQueue());
    worker.run([url, done = std::move(done)]() -> std::function<void()> {
        const auto response = platform::net::httpsGet(url, kTimeoutMs);
        return [error = response.error, done] { done(error); };
    });
}

}  // namespace game
