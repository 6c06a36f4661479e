/*
 * Runs a small TLS server inside the test process, which answers a single client with a fixed
 * text. The constructor sets up the TLS state, binds a free port and starts the thread; a test
 * checks ok(), connects to port(), and may then read what the client sent through request(). The
 * thread works on the same members as the test, so both request() and the destructor join it
 * before they touch them. A failing step simply ends the thread, and the client sees the
 * connection close or go unanswered.
 */
#pragma once
#include <mbedtls/ctr_drbg.h>
#include <mbedtls/entropy.h>
#include <mbedtls/net_sockets.h>
#include <mbedtls/pk.h>
#include <mbedtls/ssl.h>
#include <mbedtls/x509_crt.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <thread>

// How a LocalTlsServer sends its answer.
struct AnswerShape {
    std::size_t recordBytes = 0;  // bytes per TLS record; 0: the whole answer in one write
    bool endless = false;         // the answer again and again until the client leaves
};

// A TLS server on 127.0.0.1 that serves one connection on a thread: it reads the
// request and answers `answer`. Every wait is bounded so a failed handshake ends it.
class LocalTlsServer {
public:
    LocalTlsServer(const char* certPem, const char* keyPem, std::string answer, AnswerShape shape = {})
        : answer_(std::move(answer)), shape_(shape) {
        // Every context is initialised before any step can fail, because the destructor frees them
        // all, even when ok_ ends up false.
        mbedtls_net_init(&listen_);
        mbedtls_net_init(&client_);
        mbedtls_entropy_init(&entropy_);
        mbedtls_ctr_drbg_init(&drbg_);
        mbedtls_x509_crt_init(&cert_);
        mbedtls_pk_init(&key_);
        mbedtls_ssl_config_init(&config_);
        mbedtls_ssl_init(&ssl_);
        // The chain stops at the first failure. The PEM lengths include the terminating zero,
        // which Mbed TLS needs in order to recognise the text as PEM.
        ok_ = mbedtls_ctr_drbg_seed(&drbg_, mbedtls_entropy_func, &entropy_, nullptr, 0) == 0 &&
              mbedtls_x509_crt_parse(&cert_, reinterpret_cast<const unsigned char*>(certPem),
                                     std::strlen(certPem) + 1) == 0 &&
              mbedtls_pk_parse_key(&key_, reinterpret_cast<const unsigned char*>(keyPem), std::strlen(keyPem) + 1,
                                   nullptr, 0) == 0 &&
              mbedtls_ssl_config_defaults(&config_, MBEDTLS_SSL_IS_SERVER, MBEDTLS_SSL_TRANSPORT_STREAM,
                                          MBEDTLS_SSL_PRESET_DEFAULT) == 0;
        if (ok_) {
            mbedtls_ssl_conf_rng(&config_, mbedtls_ctr_drbg_random, &drbg_);
            // Bounds each wait for data at 5 s, in the handshake and while reading the request; it
            // takes effect through the receive function with a timeout set in serve().
            mbedtls_ssl_conf_read_timeout(&config_, 5000);
            // Port "0" lets the system pick a free port. The socket already listens after this, so
            // a client may connect before the thread reaches its accept.
            ok_ = mbedtls_ssl_conf_own_cert(&config_, &cert_, &key_) == 0 && mbedtls_ssl_setup(&ssl_, &config_) == 0 &&
                  mbedtls_net_bind(&listen_, "127.0.0.1", "0", MBEDTLS_NET_PROTO_TCP) == 0;
        }
        if (ok_) {
            sockaddr_in addr{};
            socklen_t len = sizeof addr;
            ::getsockname(listen_.fd, reinterpret_cast<sockaddr*>(&addr), &len);
            // The chosen port comes in network byte order. It is stored before the thread starts.
            port_ = ntohs(addr.sin_port);
            thread_ = std::thread([this] { serve(); });
        }
    }
    ~LocalTlsServer() {
        // The thread uses the contexts freed below, so it has to end first.
        if (thread_.joinable()) thread_.join();
        mbedtls_ssl_free(&ssl_);
        mbedtls_ssl_config_free(&config_);
        mbedtls_pk_free(&key_);
        mbedtls_x509_crt_free(&cert_);
        mbedtls_ctr_drbg_free(&drbg_);
        mbedtls_entropy_free(&entropy_);
        mbedtls_net_free(&client_);
        mbedtls_net_free(&listen_);
    }
    bool ok() const { return ok_; }
    int port() const { return port_; }
    // The request as read; valid once the client has finished.
    std::string request() {
        if (thread_.joinable()) thread_.join();
        return request_;
    }

private:
    void serve() {
        // Limits the accept to 5 s; without it, a test whose client never connects would hang in
        // the destructor's join.
        timeval wait{5, 0};
        ::setsockopt(listen_.fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        if (mbedtls_net_accept(&listen_, &client_, nullptr, 0, nullptr) != 0) return;
        mbedtls_ssl_set_bio(&ssl_, &client_, mbedtls_net_send, nullptr, mbedtls_net_recv_timeout);
        if (mbedtls_ssl_handshake(&ssl_) != 0) return;
        unsigned char buf[4096];
        // Reads up to the blank line that ends the headers, however the request is split into
        // records. A body would not be waited for.
        while (request_.find("\r\n\r\n") == std::string::npos) {
            int n = mbedtls_ssl_read(&ssl_, buf, sizeof buf);
            if (n <= 0) return;
            request_.append(reinterpret_cast<const char*>(buf), static_cast<std::size_t>(n));
        }
        // 64 MiB, counted in whole answers, so the last one may go past it.
        constexpr std::size_t kEndlessLimit = 64u << 20;  // a client that never leaves still ends the test
        std::size_t sent = 0;
        do {
            // A failed write is how an endless answer normally ends: the client has closed the
            // connection.
            if (!sendAll(answer_)) return;
            sent += answer_.size();
        } while (shape_.endless && sent < kEndlessLimit);
        // Marks a regular end of the stream, which the client can tell from a connection cut
        // short.
        mbedtls_ssl_close_notify(&ssl_);
    }

    bool sendAll(const std::string& text) {
        // For 18 bytes of text, recordBytes 0 makes one write of 18, and recordBytes 4 makes
        // writes of 4, 4, 4, 4 and 2.
        const std::size_t piece = shape_.recordBytes ? shape_.recordBytes : text.size();
        for (std::size_t at = 0; at < text.size();) {
            int n = mbedtls_ssl_write(&ssl_, reinterpret_cast<const unsigned char*>(text.data() + at),
                                      std::min(piece, text.size() - at));
            if (n <= 0) return false;
            // A write may take fewer bytes than offered, so the position moves by what was really
            // sent.
            at += static_cast<std::size_t>(n);
        }
        return true;
    }

    std::string answer_;
    AnswerShape shape_;
    std::string request_;
    bool ok_ = false;
    int port_ = 0;
    std::thread thread_;
    mbedtls_net_context listen_, client_;
    mbedtls_entropy_context entropy_;
    mbedtls_ctr_drbg_context drbg_;
    mbedtls_x509_crt cert_;
    mbedtls_pk_context key_;
    mbedtls_ssl_config config_;
    mbedtls_ssl_context ssl_;
};
