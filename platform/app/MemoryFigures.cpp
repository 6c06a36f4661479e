/*
 * Gathers the process's memory use from Linux and glibc and formats it as text.
 */
#include "platform/app/MemoryFigures.h"

#include <unistd.h>

#include <fstream>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

MemoryFigures currentMemory() {
    MemoryFigures figures;
    std::size_t pages = 0, resident = 0;
    // Both fields are counts of pages: 500 resident pages of 4096 bytes make 2000 KB.
    if (std::ifstream("/proc/self/statm") >> pages >> resident)
        figures.residentKB = resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)) / 1024;
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 info = ::mallinfo2();
    // Blocks mapped with mmap are missing from uordblks, so hblkhd is added.
    figures.heapKB = (info.uordblks + info.hblkhd) / 1024;
#endif
    return figures;
}

std::string memoryText(const MemoryFigures& figures) {
    return "resident=" + std::to_string(figures.residentKB) + " heap=" + std::to_string(figures.heapKB);
}

}  // namespace platform
