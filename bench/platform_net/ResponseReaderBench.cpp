#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "platform/net/HttpResponse.h"

namespace {

// A chunked answer of `chunks` one-byte chunks, as a slow or hostile server may send it.
std::string oneByteChunks(int chunks) {
    std::string answer = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < chunks; ++i) answer += "1\r\nx\r\n";
    return answer + "0\r\n\r\n";
}

// The answer read in pieces of state.range(1) bytes; the time per byte should not grow
// with the answer's size (state.range(0) chunks).
void readInPieces(benchmark::State& state) {
    const std::string answer = oneByteChunks(int(state.range(0)));
    const auto piece = std::size_t(state.range(1));
    for (auto _ : state) {
        platform::net::ResponseReader reader;
        for (std::size_t at = 0; at < answer.size(); at += piece) reader.feed(std::string_view(answer).substr(at, piece));
        benchmark::DoNotOptimize(reader.response().body.size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(answer.size()));
}
BENCHMARK(readInPieces)->ArgsProduct({{1 << 10, 1 << 16}, {1, 16384}});

}  // namespace
