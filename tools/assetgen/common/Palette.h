#pragma once
#include <array>
#include <cstdint>

namespace assetgen::palette {

// Lane colours, left to right: violet, cyan, lime, coral.
constexpr std::array<uint32_t, 4> kLane{0xB455E0, 0x2EC8F2, 0x45DB62, 0xF2524E};
constexpr std::array<const char*, 4> kLaneColorName{"purple", "blue", "green", "red"};
constexpr std::array<const char*, 4> kLaneDirection{"LEFT", "DOWN", "UP", "RIGHT"};

constexpr uint32_t kInk = 0x1B1530;       // outlines
constexpr uint32_t kReceptor = 0x8FA6B8;  // idle receptors
constexpr uint32_t kMenuPink = 0xF06FA8;
constexpr uint32_t kMenuGold = 0xFFD447;
constexpr uint32_t kMenuBlue = 0x4F7DF2;

}  // namespace assetgen::palette
