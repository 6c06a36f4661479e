/*
 * Checks the HTTP response parser through its two entries: parseResponse takes the whole text at
 * once, and ResponseReader takes it in pieces. Both end in Done, Incomplete or Bad. The end of the
 * connection is passed in separately, since it can complete one answer and make another an error.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/HttpResponse.h"

using platform::net::parseResponse;
using platform::net::ResponseReader;
using platform::net::ParseState;

TEST(HttpResponse, BodiesDelimitedEveryWay) {
    struct Case {
        std::string data;
        bool atEnd;
        ParseState state;
        int status;
        std::string body;
    };
    // Content-Length takes its five bytes and leaves the rest. Chunk extensions after a semicolon
    // are ignored, and 5 + 6 bytes join into "hello world". With neither header, only the end of
    // the connection completes the body. A 100 answer is passed over for the one after it, and 204
    // is done without a body. Incomplete answers report status 0, even if the status line has
    // arrived.
    const Case cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello", false, ParseState::Done, 200, "hello"},
        {"HTTP/1.1 200 OK\r\ncontent-length:  5 \r\n\r\nhello extra", false, ParseState::Done, 200, "hello"},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", false, ParseState::Incomplete, 0, ""},
        {"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", false, ParseState::Done, 404, ""},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;ext=1\r\nhello\r\n6\r\n world\r\n0\r\n\r\n", false,
         ParseState::Done, 200, "hello world"},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", false, ParseState::Incomplete, 0, ""},
        {"HTTP/1.0 200 OK\r\nServer: x\r\n\r\nuntil close", false, ParseState::Incomplete, 0, ""},
        {"HTTP/1.0 200 OK\r\nServer: x\r\n\r\nuntil close", true, ParseState::Done, 200, "until close"},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 201 Created\r\nContent-Length: 2\r\n\r\nok", false, ParseState::Done,
         201, "ok"},
        {"HTTP/1.1 204 No Content\r\n\r\n", false, ParseState::Done, 204, ""},
        {"HTTP/1.1 200 OK\r\nContent-Le", false, ParseState::Incomplete, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        auto parsed = parseResponse(c.data, c.atEnd);
        EXPECT_EQ(parsed.state, c.state) << parsed.response.error;
        EXPECT_EQ(parsed.response.status, c.status);
        EXPECT_EQ(parsed.response.body, c.body);
        // The same answer arriving a byte at a time.
        ResponseReader reader;
        // Single bytes put a piece boundary at every position, including inside a line ending or a
        // chunk size.
        for (char byte : c.data) reader.feed(std::string_view(&byte, 1));
        if (c.atEnd) reader.finish();
        EXPECT_EQ(reader.state(), c.state) << reader.response().error;
        EXPECT_EQ(reader.response().status, c.status);
        EXPECT_EQ(reader.response().body, c.body);
    }
}

TEST(HttpResponse, MalformedOrCutShortAnswersAreErrors) {
    // The true entries are bad only because the input ended; the others are bad while more could
    // still arrive. Seventeen F digits need 68 bits, too many for a 64-bit size. In "abXY" the two
    // bytes of the chunk are not followed by a line end.
    const std::pair<std::string, bool> cases[] = {
        {"", true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhel", true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhel", true},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nFFFFFFFFFFFFFFFFF\r\n", false},
        {"HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nabXY", false},
        {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 1\r\nContent-Length: 2\r\n\r\nab", false},
        {"HTTP/1.1 2x0 OK\r\n\r\n", false},
        {"SSH-2.0-OpenSSH\r\n\r\n", false},
        {"HTTP/1.1 200 OK\r\nno colon here\r\n\r\n", false},
        {std::string(70000, 'a'), false},
    };
    for (const auto& [data, atEnd] : cases) {
        // The trace is cut to 80 characters so that the 70000-byte case does not flood a failure
        // message.
        SCOPED_TRACE(data.substr(0, 80));
        auto parsed = parseResponse(data, atEnd);
        EXPECT_EQ(parsed.state, ParseState::Bad);
        EXPECT_NE(parsed.response.error.find("malformed answer"), std::string::npos) << parsed.response.error;
    }
}

TEST(HttpResponse, InterimAnswersWithoutEndAreRefused) {
    ResponseReader reader;
    // Each interim answer is valid by itself, so the header limit has to add up across them. The
    // loop's own bound, 10000 answers of 25 bytes, ends the test even if the reader never refuses.
    for (int i = 0; i < 10000 && reader.state() == ParseState::Incomplete; ++i)
        reader.feed("HTTP/1.1 100 Continue\r\n\r\n");
    EXPECT_EQ(reader.state(), ParseState::Bad);
    EXPECT_NE(reader.response().error.find("headers too long"), std::string::npos) << reader.response().error;
    // Bad is final: a well-formed status line afterwards does not bring the reader back.
    EXPECT_EQ(reader.feed("HTTP/1.1 200 OK\r\n\r\n"), ParseState::Bad) << "nothing is read after the failure";
}
