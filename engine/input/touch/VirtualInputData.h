#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vx {

// The on-screen pad's frame list: packer atlas text ("name = x y w h" lines, CRLF) from
// the embedded resource; empty when the resource is missing.
class VirtualInputData {
public:
    static constexpr const char* RESOURCE = "__ASSET__:file_vx_system_VirtualInputData";

    // The length is ignored.
    explicit VirtualInputData(int length = 0);

    std::vector<uint8_t> bytes;
    std::string toString() const { return {bytes.begin(), bytes.end()}; }
};

}  // namespace vx
