/*
 * Tests the parts of the presence protocol that need no connection: the encoding and cutting of
 * frames, the JSON of an activity, and the list of socket paths.
 */
#include <gtest/gtest.h>

#include "platform/presence/IpcFrame.h"
#include "platform/presence/IpcSocket.h"
#include "platform/presence/PresenceActivity.h"

namespace {

using platform::IpcFrameReader;
using platform::IpcOpcode;

TEST(IpcFrame, EncodesLittleEndianHeaderThenJson) {
    const auto bytes = platform::encodeIpcFrame(IpcOpcode::PONG, "{}");
    // Two 32-bit numbers, lowest byte first: the opcode 4, then the payload length 2.
    EXPECT_EQ(bytes, (std::vector<uint8_t>{4, 0, 0, 0, 2, 0, 0, 0, '{', '}'}));
}

TEST(IpcFrame, ReaderCutsFramesFromAnyChunking) {
    auto stream = platform::encodeIpcFrame(IpcOpcode::FRAME, R"({"a":1})");
    const auto second = platform::encodeIpcFrame(IpcOpcode::PING, "[]");
    stream.insert(stream.end(), second.begin(), second.end());
    // The stream is 25 bytes, a frame of 8 + 7 and one of 8 + 2. Chunks of 1 and 3 split the
    // headers, 8 parts the first header from its JSON, and 100 delivers both frames at once.
    for (size_t chunk : {1u, 3u, 8u, 100u}) {
        IpcFrameReader reader;
        std::vector<platform::IpcFrame> frames;
        for (size_t i = 0; i < stream.size(); i += chunk) {
            reader.append(stream.data() + i, std::min(chunk, stream.size() - i));
            while (auto f = reader.next()) frames.push_back(*f);
        }
        ASSERT_EQ(frames.size(), 2u) << chunk;
        EXPECT_EQ(frames[0].json, R"({"a":1})");
        EXPECT_EQ(frames[1].opcode, IpcOpcode::PING);
    }
}

TEST(IpcFrame, RefusesUnknownOpcodesAndOversizedLengths) {
    // The first header has the unknown opcode 9. The second has a known one but claims 0x7F000000
    // bytes, about 2 GB, and must be refused from the header alone, not waited for.
    for (auto header : {std::vector<uint8_t>{9, 0, 0, 0, 0, 0, 0, 0}, std::vector<uint8_t>{1, 0, 0, 0, 0, 0, 0, 0x7F}}) {
        IpcFrameReader reader;
        reader.append(header.data(), header.size());
        EXPECT_FALSE(reader.next().has_value());
        EXPECT_TRUE(reader.broken());
    }
}

TEST(PresenceActivity, LeavesOutAbsentTextsAndZeroTimestamps) {
    platform::PresenceActivity a;
    a.details = "In the Menus";
    a.largeImageKey = "icon";
    EXPECT_EQ(platform::setActivityCommand(42, a, "n"),
              R"({"cmd":"SET_ACTIVITY","args":{"pid":42,"activity":{"details":"In the Menus",)"
              R"("assets":{"large_image":"icon"}}},"nonce":"n"})");
    // Only zero means absent; a negative time is still written.
    a.endTimestamp = -1;
    EXPECT_NE(platform::setActivityCommand(42, a, "n").find(R"("timestamps":{"end":-1})"), std::string::npos);
}

TEST(PresenceSocketPaths, UseTheFirstSetRuntimeFolder) {
    const char* saved = std::getenv("XDG_RUNTIME_DIR");
    // Copied because setenv may invalidate the pointer that getenv returned.
    const std::string keep = saved ? saved : "";
    setenv("XDG_RUNTIME_DIR", "/run/user/1000", 1);
    auto paths = platform::presenceSocketPaths();
    ASSERT_EQ(paths.size(), 10u);
    EXPECT_EQ(paths[0], "/run/user/1000/discord-ipc-0");
    EXPECT_EQ(paths[9], "/run/user/1000/discord-ipc-9");
    // Puts the variable back, or removes it if it was unset, so that later tests in the process
    // see the old environment.
    if (saved) setenv("XDG_RUNTIME_DIR", keep.c_str(), 1); else unsetenv("XDG_RUNTIME_DIR");
}

}  // namespace
