#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/runtime/FreedMemory.h"

namespace {

long residentKB() {
    long pages = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE) / 1024;
}

// 16 MB in blocks below the allocator's mapping threshold, freed beneath a block that
// stays: the allocator keeps the pages until they are handed back.
TEST(FreedMemory, PagesOfFreedBlocksGoBackToTheSystem) {
#if defined(__SANITIZE_ADDRESS__) || !defined(__GLIBC__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory in quarantine";
#endif
    std::vector<void*> blocks;
    for (int i = 0; i < 256; ++i) {
        blocks.push_back(std::malloc(64 * 1024));
        std::memset(blocks.back(), 1, 64 * 1024);
    }
    void* stays = std::malloc(64);
    const long full = residentKB();
    for (void* block : blocks) std::free(block);
    platform::returnFreedMemory();
    EXPECT_LT(residentKB(), full - 8 * 1024) << "at least half of the 16 MB given back";
    std::free(stays);
}

}  // namespace
