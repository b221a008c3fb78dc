#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace od::desktop {

// An 8-bit RGBA picture, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4 bytes
};

// Writes `image` as a PNG file; "" or what went wrong.
std::string WritePng(const std::string& path, const RgbaImage& image);
// Reads a PNG file of any colour type as RGBA; "" or what went wrong.
std::string ReadPng(const std::string& path, RgbaImage& image);

}  // namespace od::desktop
