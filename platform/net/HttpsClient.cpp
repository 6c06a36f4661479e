/*
 * Performs one HTTPS GET with mbedtls over a non-blocking socket. The address is parsed, TLS
 * configured, the connection made and the handshake run before the request is written and the
 * decrypted answer is passed to a ResponseReader until it settles. One deadline, started first,
 * covers all of this: mbedtls reaches the socket through callbacks that wait for readiness within
 * it. The callbacks share a Channel, whose flag tells the caller that a failed TLS call was really
 * a time-out or a cancel.
 */
#include "platform/net/HttpsClient.h"

#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/error.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <sys/socket.h>

#include <cerrno>

#include "platform/net/TcpSocket.h"
#include "platform/net/Url.h"

namespace platform::net {
namespace {

// The mbedtls state of one connection, released in reverse order.
struct Tls {
    mbedtls_entropy_context entropy;
    mbedtls_ctr_drbg_context drbg;
    mbedtls_x509_crt ca;
    mbedtls_ssl_config config;
    mbedtls_ssl_context ssl;
    // Every context is initialised before any set-up can fail, so the destructor may free them all
    // however far configure got.
    Tls() {
        mbedtls_entropy_init(&entropy);
        mbedtls_ctr_drbg_init(&drbg);
        mbedtls_x509_crt_init(&ca);
        mbedtls_ssl_config_init(&config);
        mbedtls_ssl_init(&ssl);
    }
    ~Tls() {
        mbedtls_ssl_free(&ssl);
        mbedtls_ssl_config_free(&config);
        mbedtls_x509_crt_free(&ca);
        mbedtls_ctr_drbg_free(&drbg);
        mbedtls_entropy_free(&entropy);
    }
    // The contexts point at one another (ssl to config, config to ca and drbg), so a copy would
    // refer to the original's members and free shared storage twice.
    Tls(const Tls&) = delete;
    Tls& operator=(const Tls&) = delete;
};

// What the record layer reads and writes through: the socket, bounded by the deadline.
struct Channel {
    const TcpSocket& socket;
    const Deadline& deadline;
    // Stays set once raised. It covers cancelling too, since the wait reports both as TimedOut.
    bool timedOut = false;
};

// Returns 0 when the socket is ready, else an mbedtls error code that the callbacks hand straight
// back, ending the TLS call in progress.
int waitOrFail(Channel& ch, bool forWriting) {
    switch (ch.socket.waitFor(forWriting, ch.deadline)) {
        case TcpSocket::Wait::Ready: return 0;
        case TcpSocket::Wait::TimedOut: ch.timedOut = true; return MBEDTLS_ERR_SSL_TIMEOUT;
        default: return forWriting ? MBEDTLS_ERR_NET_SEND_FAILED : MBEDTLS_ERR_NET_RECV_FAILED;
    }
}

int sendSome(void* ctx, const unsigned char* buf, size_t len) {
    auto& ch = *static_cast<Channel*>(ctx);
    while (true) {
        if (int rc = waitOrFail(ch, true)) return rc;
        // Without MSG_NOSIGNAL, sending to a peer that has closed would raise SIGPIPE, which ends
        // the process by default. A partial send is fine, as mbedtls calls again for the rest.
        ssize_t n = ::send(ch.socket.fd(), buf, len, MSG_NOSIGNAL);
        if (n >= 0) return static_cast<int>(n);
        if (errno == EPIPE || errno == ECONNRESET) return MBEDTLS_ERR_NET_CONN_RESET;
        // Readiness is only a hint, so "would block" and interrupted calls go back to waiting
        // instead of failing.
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return MBEDTLS_ERR_NET_SEND_FAILED;
    }
}

int receiveSome(void* ctx, unsigned char* buf, size_t len) {
    auto& ch = *static_cast<Channel*>(ctx);
    while (true) {
        if (int rc = waitOrFail(ch, false)) return rc;
        ssize_t n = ::recv(ch.socket.fd(), buf, len, 0);
        // Zero means the peer closed the connection; mbedtls turns it into an end-of-connection
        // error, which the read loop treats as the end of the answer.
        if (n >= 0) return static_cast<int>(n);
        if (errno == ECONNRESET) return MBEDTLS_ERR_NET_CONN_RESET;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return MBEDTLS_ERR_NET_RECV_FAILED;
    }
}

std::string tlsErrorText(int rc) {
    char buf[200];
    mbedtls_strerror(rc, buf, sizeof buf);
    return buf;
}

HttpResponse failure(std::string text) { return {0, {}, std::move(text)}; }

// Why a wait ended early: the cancel flag, or the time-out.
std::string stopped(const Deadline& deadline, int timeoutMs) {
    return deadline.cancelled() ? "cancelled" : "timed out after " + std::to_string(timeoutMs) + " ms";
}

std::string requestText(const Url& url) {
    // An IPv6 address needs brackets so its colons are not taken for the port: host "::1" with
    // port 8443 gives "[::1]:8443". The default port 443 is left out.
    std::string host = url.host.find(':') != std::string::npos ? "[" + url.host + "]" : url.host;
    if (url.port != 443) host += ":" + std::to_string(url.port);
    // "Connection: close" asks the server to close after answering, as the connection serves a
    // single request.
    return "GET " + url.target + " HTTP/1.1\r\nHost: " + host +
           "\r\nUser-Agent: Vexo Engine\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

// Sets up the client side: certificate checks against the bundle, SNI and host name.
std::string configure(Tls& tls, const Url& url, const HttpsOptions& options) {
    static const char personal[] = "vexo https";
    int rc = mbedtls_ctr_drbg_seed(&tls.drbg, mbedtls_entropy_func, &tls.entropy,
                                   reinterpret_cast<const unsigned char*>(personal), sizeof personal - 1);
    if (rc != 0) return "cannot seed the random generator: " + tlsErrorText(rc);
    rc = mbedtls_x509_crt_parse_file(&tls.ca, options.caFile.c_str());
    // A positive result is the number of certificates that could not be parsed, so a bundle with
    // some unreadable entries is still used; only a negative result fails.
    if (rc < 0) return "cannot read the certificate bundle \"" + options.caFile + "\": " + tlsErrorText(rc);
    rc = mbedtls_ssl_config_defaults(&tls.config, MBEDTLS_SSL_IS_CLIENT, MBEDTLS_SSL_TRANSPORT_STREAM,
                                     MBEDTLS_SSL_PRESET_DEFAULT);
    if (rc != 0) return "TLS set-up failed: " + tlsErrorText(rc);
    mbedtls_ssl_conf_authmode(&tls.config, MBEDTLS_SSL_VERIFY_REQUIRED);
    mbedtls_ssl_conf_ca_chain(&tls.config, &tls.ca, nullptr);
    mbedtls_ssl_conf_rng(&tls.config, mbedtls_ctr_drbg_random, &tls.drbg);
    // Major 3, minor 3 is the wire number of TLS 1.2, the oldest version accepted.
    mbedtls_ssl_conf_min_version(&tls.config, MBEDTLS_SSL_MAJOR_VERSION_3, MBEDTLS_SSL_MINOR_VERSION_3);
    rc = mbedtls_ssl_setup(&tls.ssl, &tls.config);
    if (rc == 0) rc = mbedtls_ssl_set_hostname(&tls.ssl, url.host.c_str());
    if (rc != 0) return "TLS set-up failed: " + tlsErrorText(rc);
    return {};
}

std::string handshakeError(Tls& tls, const Channel& ch, const Url& url, int rc, int timeoutMs) {
    if (ch.timedOut) return stopped(ch.deadline, timeoutMs);
    uint32_t flags = mbedtls_ssl_get_verify_result(&tls.ssl);
    // Flags of -1 mean that no verification result is available, so there are no reasons to list
    // and the general error text below is used.
    if (rc == MBEDTLS_ERR_X509_CERT_VERIFY_FAILED && flags != 0 && flags != static_cast<uint32_t>(-1)) {
        char info[512];
        mbedtls_x509_crt_verify_info(info, sizeof info, "", flags);
        std::string text(info);
        while (!text.empty() && text.back() == '\n') text.pop_back();
        // The reasons come one per line; joining them keeps the error on a single line, "a\nb\n"
        // becoming "a;b".
        for (char& c : text)
            if (c == '\n') c = ';';
        return "certificate of \"" + url.host + "\" rejected: " + text;
    }
    return "TLS handshake with \"" + url.host + "\" failed: " + tlsErrorText(rc);
}

}  // namespace

HttpResponse httpsGet(std::string_view address, int timeoutMs, const HttpsOptions& options) {
    Deadline deadline(timeoutMs, options.cancel);
    std::string error;
    auto url = parseUrl(address, &error);
    if (!url) return failure("bad address \"" + std::string(address) + "\": " + error);

    Tls tls;
    // Done before connecting, so an unreadable certificate bundle fails without any network
    // traffic.
    if (error = configure(tls, *url, options); !error.empty()) return failure(error);

    ConnectError kind = ConnectError::None;
    auto socket = connectTcp(url->host, url->port, deadline, kind, error);
    if (!socket)
        return failure(kind == ConnectError::TimedOut ? stopped(deadline, timeoutMs) + " (" + error + ")" : error);
    // mbedtls keeps a pointer to this channel, which itself refers to the socket and deadline, so
    // all three must outlive the last TLS call.
    Channel ch{*socket, deadline};
    mbedtls_ssl_set_bio(&tls.ssl, &ch, sendSome, receiveSome, nullptr);

    // One call is enough: the callbacks wait for readiness themselves and do not return "want
    // read" or "want write", so a non-zero result is final.
    int rc = mbedtls_ssl_handshake(&tls.ssl);
    if (rc != 0) return failure(handshakeError(tls, ch, *url, rc, timeoutMs));

    const std::string request = requestText(*url);
    // A write may take only part of the request; rc is the number of bytes accepted, and the next
    // round continues after them.
    for (std::size_t sent = 0; sent < request.size();) {
        rc = mbedtls_ssl_write(&tls.ssl, reinterpret_cast<const unsigned char*>(request.data() + sent),
                               request.size() - sent);
        if (rc <= 0) {
            return failure(ch.timedOut ? stopped(deadline, timeoutMs)
                                       : "cannot send the request: " + tlsErrorText(rc));
        }
        sent += static_cast<std::size_t>(rc);
    }

    ResponseReader reader;
    std::size_t received = 0;
    unsigned char buf[16384];
    while (true) {
        rc = mbedtls_ssl_read(&tls.ssl, buf, sizeof buf);
        // The end may show as 0, a TLS close notice or a bare connection end. The reader then
        // decides whether the answer was complete.
        bool atEnd = rc == 0 || rc == MBEDTLS_ERR_SSL_PEER_CLOSE_NOTIFY || rc == MBEDTLS_ERR_SSL_CONN_EOF;
        if (rc < 0 && !atEnd) {
            return failure(ch.timedOut ? stopped(deadline, timeoutMs) : "cannot read the answer: " + tlsErrorText(rc));
        }
        if (rc > 0) {
            received += static_cast<std::size_t>(rc);
            // Counts everything received, heads and chunk framing included, and is checked before
            // the bytes are buffered. An answer of exactly maxBytes passes.
            if (received > options.maxBytes) return failure("the answer is larger than the limit");
            reader.feed(std::string_view(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(rc)));
        }
        if (atEnd) reader.finish();
        // Returns as soon as the answer is complete, without waiting for the server to close. At
        // the connection's end finish() settles the state, so the loop cannot go on.
        if (reader.state() != ParseState::Incomplete) {
            if (reader.state() == ParseState::Done) mbedtls_ssl_close_notify(&tls.ssl);
            return reader.response();
        }
    }
}

}  // namespace platform::net
