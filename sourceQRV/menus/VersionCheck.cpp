#include "sourceQRV/menus/VersionCheck.h"

#include <atomic>
#include <memory>
#include <utility>

#include "platform/app/Application.h"
#include "platform/app/Worker.h"
#include "platform/net/HttpsClient.h"

namespace game {

namespace {

constexpr int kTimeoutMs = 10000;

// The worker of the requests and the flag that ends the one under way.
struct VersionRequests {
    std::atomic<bool> stopping{false};
    std::unique_ptr<platform::Worker> worker;

    void stop() {
        stopping = true;
        worker.reset();  // joins the worker once its request has seen the flag
    }
    ~VersionRequests() { stop(); }
};

VersionRequests& requests() {
    static VersionRequests r;
    return r;
}

}  // namespace

void requestVersion(const std::string& url, std::function<void(const std::string& error)> done) {
    auto app = platform::Application::current();
    if (url.empty() || !app) {
        done(url.empty() ? "" : "no application to answer on");
        return;
    }
    VersionRequests& r = requests();
    if (!r.worker) {
        r.stopping = false;
        r.worker = std::make_unique<platform::Worker>(app->mainThreadQueue());
        app->exitListeners().add("versionCheck", [](platform::ExitEvent&) { stopVersionRequest(); });
    }
    r.worker->run([url, done = std::move(done), &r]() -> std::function<void()> {
        platform::net::HttpsOptions options;
        options.cancel = &r.stopping;
        const auto response = platform::net::httpsGet(url, kTimeoutMs, options);
        if (r.stopping) return {};  // the game is leaving: nothing is left to tell
        return [error = response.error, done] { done(error); };
    });
}

void stopVersionRequest() { requests().stop(); }

}  // namespace game
