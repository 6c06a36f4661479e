#pragma once
#include <cstddef>
#include <string>

namespace platform {

// The process's memory as the operating system and the allocator see it, in KB.
struct MemoryFigures {
    std::size_t residentKB = 0;  // resident set (/proc/self/statm); 0 where unknown
    std::size_t heapKB = 0;      // bytes the allocator has handed out and not had back
};

MemoryFigures currentMemory();

// "resident=<KB> heap=<KB>"
std::string memoryText(const MemoryFigures& figures);

}  // namespace platform
