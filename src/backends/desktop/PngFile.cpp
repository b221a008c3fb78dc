/*
 * Saves and loads 8-bit RGBA pictures through libpng's simplified API. Both functions describe the
 * data in a png_image, return "" on success, and otherwise a message that names the path.
 */
#include "backends/desktop/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace od::desktop {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

// libpng reports errors by longjmp; its simplified API keeps that inside the library.
std::string Failure(const png_image& png, const std::string& path) {
    return path + ": " + (png.message[0] ? png.message : "not a PNG file");
}

}  // namespace

std::string WritePng(const std::string& path, const RgbaImage& image) {
    // The size must match exactly, because libpng is given only a pointer and would read past a
    // short buffer. Widening width first keeps the product out of int.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height * 4)
        return path + ": no picture to write";
    File file(std::fopen(path.c_str(), "wb"));
    if (!file) return "cannot write " + path;
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    // The zeros say that the samples are already 8-bit and that rows follow each other without
    // padding.
    if (!png_image_write_to_stdio(&png, file.get(), 0, image.pixels.data(), 0, nullptr)) {
        const std::string error = Failure(png, path);
        png_image_free(&png);
        return error;
    }
    // Buffered bytes may fail to reach a full disk only now, and the closer discards the result of
    // fclose.
    if (std::fflush(file.get()) != 0) return "cannot write " + path;
    return {};
}

std::string ReadPng(const std::string& path, RgbaImage& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) return Failure(png, path);
    // Set between begin and finish, this makes libpng convert to RGBA; PNG_IMAGE_SIZE depends on
    // it too, giving 24 bytes for a 2 × 3 picture.
    png.format = PNG_FORMAT_RGBA;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // The image has already been resized by now, so after a failure its contents mean nothing; go
    // by the returned text.
    if (!png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr)) {
        const std::string error = Failure(png, path);
        png_image_free(&png);
        return error;
    }
    return {};
}

}  // namespace od::desktop
