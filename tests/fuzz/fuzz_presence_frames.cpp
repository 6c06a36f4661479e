// What the chat client sends the presence client: IPC frames cut at any byte, their JSON
// read as the client reads it.
#include "platform/presence/IpcFrame.h"
#include "platform/runtime/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // The first byte chooses how the rest arrives: pieces of 1 to 256 bytes.
    const std::size_t piece = std::size_t(data[0]) + 1;
    platform::IpcFrameReader reader;
    for (std::size_t at = 1; at < size && !reader.broken(); at += piece) {
        reader.append(data + at, std::min(piece, size - at));
        while (auto frame = reader.next()) {
            try {
                const platform::Dynamic message = platform::parseJson(frame->json);
                (void)message.get("evt").str();
                (void)message.get("code").asInt();
                (void)message.get("message").str();
                (void)message.get("data").get("code").asInt();
                (void)message.get("data").get("message").str();
            } catch (const platform::JsonError&) {
            }
        }
    }
    return 0;
}
