// Chart files: read as the song screens read them, then written back and read again.
#include "sourceQRV/chart/Song.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietTraces();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    std::string written;
    try {
        written = game::Song::toJson(game::Song::parseJSONshit(fuzz::text(data, size)));
    } catch (const game::ChartError&) {
        return 0;
    }
    (void)game::Song::parseJSONshit(written);
    return 0;
}
