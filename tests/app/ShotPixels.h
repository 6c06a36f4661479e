#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>

// A rectangle of a screenshot, in pixels: [left, right) x [top, bottom).
struct Area {
    int left, top, right, bottom;
};

// Pixels of `area` in the PNG at `path` for which `test(0xRRGGBB)` holds; -1 when unreadable.
int countPixels(const std::filesystem::path& path, Area area, const std::function<bool(uint32_t)>& test);

// Every channel above 220.
bool white(uint32_t rgb);
