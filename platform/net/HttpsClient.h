#pragma once
#include <atomic>
#include <string>
#include <string_view>

#include "platform/net/HttpResponse.h"

namespace platform::net {

struct HttpsOptions {
    // Certificates the server's chain must lead to (PEM, one or many).
    std::string caFile = "/etc/ssl/certs/ca-certificates.crt";
    // Answers larger than this are refused.
    std::size_t maxBytes = 32u << 20;
    // When set (from any thread), the request ends within Deadline::kCancelCheckMs with the
    // error "cancelled". Name resolution is left behind on its own thread.
    const std::atomic<bool>* cancel = nullptr;
};

// One GET over TLS, blocking until the answer is read, an error happens or
// `timeoutMs` (the whole request, connection to last byte) has passed. The server
// certificate must chain to a certificate of options.caFile and name the host.
// Never throws: failures come back in HttpResponse::error. Safe to call from any
// thread; callers that must not wait run it on a worker.
HttpResponse httpsGet(std::string_view url, int timeoutMs, const HttpsOptions& options = {});

}  // namespace platform::net
