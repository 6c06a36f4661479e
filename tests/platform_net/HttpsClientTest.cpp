/*
 * Exercises the blocking httpsGet call against servers on this machine. Failures come back in the
 * response: a request that gets no valid answer has status 0 and an error text, and the tests
 * match a part of that text to tell the causes apart. Tests about content or certificates start a
 * LocalTlsServer and hand its certificate to the client through CaFile, while those about waiting
 * or cancelling use the loopback servers, which never complete a TLS handshake.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "LocalTlsServer.h"
#include "LoopbackServers.h"
#include "TestCertificates.h"
#include "platform/net/HttpsClient.h"
#include "tests/support/TempFolder.h"

using platform::net::httpsGet;
using platform::net::HttpsOptions;

namespace {

// Connections wait in its backlog and are never answered.
using SilentListener = loopback::Listener;

std::string local(int port, const std::string& path = "/") {
    return "https://localhost:" + std::to_string(port) + path;
}

// The certificate in a file, as the client's trusted bundle.
class CaFile {
public:
    explicit CaFile(const char* pem) : path_(folder_.write("ca.pem", pem)) {}
    HttpsOptions options() const {
        HttpsOptions o;
        o.caFile = path_.string();
        return o;
    }

private:
    // Must stay declared before path_: members are initialised in this order, and the initialiser
    // of path_ writes the file through folder_.
    const vx::test::TempFolder folder_{"vexo-ca"};
    const std::filesystem::path path_;
};

}  // namespace

TEST(HttpsClient, BadAddressesFailBeforeAnyConnection) {
    // In turn: nothing at all, no scheme, a scheme other than https, and a space inside the host.
    for (const char* address : {"", "version.downloadMe", "http://example.org/", "https://exa mple.org/"}) {
        SCOPED_TRACE(address);
        auto r = httpsGet(address, 1000);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(r.status, 0);
        // rfind with position 0 matches only at the start, so the text has to begin with "bad
        // address".
        EXPECT_EQ(r.error.rfind("bad address", 0), 0u) << r.error;
    }
}

TEST(HttpsClient, RefusedConnectionIsAnError) {
    // Binding and then closing yields a port number that was just free and has no listener, so the
    // connect is refused at once instead of running into the 5 s limit.
    SilentListener closed;
    int port = closed.port();
    closed.close();
    auto r = httpsGet("https://127.0.0.1:" + std::to_string(port) + "/", 5000);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("cannot connect"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("refused"), std::string::npos) << r.error;
}

TEST(HttpsClient, ServerThatNeverAnswersTimesOut) {
    // The kernel completes the TCP connection from the backlog without an accept, so the client
    // does connect and then waits for a TLS reply. The 200 ms limit has to cover that wait too.
    SilentListener silent;
    auto r = httpsGet("https://127.0.0.1:" + std::to_string(silent.port()) + "/", 200);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error.find("timed out"), std::string::npos) << r.error;
}

TEST(HttpsClient, MissingCertificateBundleIsAnError) {
    HttpsOptions options;
    options.caFile = "/nonexistent/bundle.pem";
    // The address is well formed and no server is started, so the error has to name the bundle and
    // not the connection.
    auto r = httpsGet("https://localhost:1/", 1000, options);
    EXPECT_NE(r.error.find("certificate bundle"), std::string::npos) << r.error;
}

TEST(HttpsClient, TrustedServerAnswers) {
    LocalTlsServer server(kLocalhostCert, kLocalhostKey,
                          "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 7\r\n\r\n0.2.7.1");
    // Without this stop a server that failed to start would leave port 0 in the address, and the
    // later failures would hide the cause.
    ASSERT_TRUE(server.ok());
    CaFile ca(kLocalhostCert);
    auto r = httpsGet(local(server.port(), "/version.downloadMe"), 10000, ca.options());
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(r.body, "0.2.7.1");
    // Joins the server's thread, so it belongs after httpsGet has returned.
    std::string request = server.request();
    EXPECT_EQ(request.rfind("GET /version.downloadMe HTTP/1.1\r\n", 0), 0u) << request;
    // The port is not 443, so the Host header has to carry it.
    EXPECT_NE(request.find("\r\nHost: localhost:" + std::to_string(server.port()) + "\r\n"), std::string::npos);
}

TEST(HttpsClient, UntrustedOrMisnamedCertificatesAreRejected) {
    {
        // Self-signed, not in the system bundle.
        LocalTlsServer server(kLocalhostCert, kLocalhostKey, "HTTP/1.1 200 OK\r\n\r\n");
        ASSERT_TRUE(server.ok());
        // No options are passed, so the client falls back on the system's certificates. The status
        // stays 0 although the server has a 200 ready, because the handshake fails before a
        // request is sent.
        auto r = httpsGet(local(server.port()), 10000);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.error.find("certificate of \"localhost\" rejected"), std::string::npos) << r.error;
    }
    {
        // Trusted, but issued to another host name.
        LocalTlsServer server(kOtherHostCert, kOtherHostKey, "HTTP/1.1 200 OK\r\n\r\n");
        ASSERT_TRUE(server.ok());
        // Being trusted is not enough: the chain verifies here, and the name mismatch alone must
        // cause the rejection.
        CaFile ca(kOtherHostCert);
        auto r = httpsGet(local(server.port()), 10000, ca.options());
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.error.find("rejected"), std::string::npos) << r.error;
        EXPECT_NE(r.error.find("CN"), std::string::npos) << r.error;
    }
}

TEST(HttpsClient, AnAnswerInOneByteRecordsIsReadWhole) {
    std::string chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    std::string body;
    for (int i = 0; i < 3000; ++i) {
        const char c = char('a' + i % 26);
        // Each body byte becomes a chunk of its own, six bytes long: for i = 27 it is
        // "1\r\nb\r\n". The 3000 chunks make 18000 bytes, and at one byte per record as many TLS
        // records, so the client's reads keep ending inside chunk sizes and line ends.
        chunked += "1\r\n" + std::string(1, c) + "\r\n";
        body += c;
    }
    chunked += "0\r\n\r\n";
    LocalTlsServer server(kLocalhostCert, kLocalhostKey, chunked, {1, false});
    ASSERT_TRUE(server.ok());
    CaFile ca(kLocalhostCert);
    auto r = httpsGet(local(server.port()), 60000, ca.options());
    EXPECT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.body, body);
}

TEST(HttpsClient, EndlessInterimAnswersAreRefusedBeforeTheDeadline) {
    // Each answer is 25 bytes and interim, so a final status never comes. The client has to give
    // up on the amount of header data, well before its 60 s limit.
    LocalTlsServer server(kLocalhostCert, kLocalhostKey, "HTTP/1.1 100 Continue\r\n\r\n", {0, true});
    ASSERT_TRUE(server.ok());
    CaFile ca(kLocalhostCert);
    auto r = httpsGet(local(server.port()), 60000, ca.options());
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.error.find("headers too long"), std::string::npos) << r.error;
}

TEST(HttpsClient, ACancelEndsARequestToAServerThatStallsTricklesOrHangsUp) {
    using loopback::Kind;
    struct Case {
        Kind kind;
        // A part the error must contain; the empty string is found in every text, so HangUp only
        // has to fail without a time-out.
        const char* error;
    };
    for (const Case& c : {Case{Kind::Stall, "cancelled"}, Case{Kind::Trickle, "cancelled"}, Case{Kind::HangUp, ""}}) {
        SCOPED_TRACE(loopback::kindName(c.kind));
        loopback::Server server(c.kind);
        // The options keep a pointer to this flag, so it has to outlive the request thread.
        std::atomic<bool> cancel{false};
        HttpsOptions options;
        options.cancel = &cancel;
        platform::net::HttpResponse response;
        std::thread request([&] { response = httpsGet(server.url(), 30000, options); });
        // Waits up to 30 s (3000 times 10 ms) for the connection, so that the cancel meets a
        // request already under way.
        for (int i = 0; i < 3000 && !server.accepted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_TRUE(server.accepted());
        if (c.kind == Kind::Trickle) std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few bytes in
        cancel = true;
        // The response is written by the other thread and may be read only after this join.
        request.join();
        EXPECT_FALSE(response.ok());
        EXPECT_EQ(response.error.find("timed out"), std::string::npos) << response.error;
        EXPECT_NE(response.error.find(c.error), std::string::npos) << response.error;
        EXPECT_TRUE(server.clientLeft()) << "the connection is closed once the request returns";
    }
}
