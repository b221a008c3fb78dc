// The page has no PNG files to read or write: screenshots are the browser's, and the page's
// icon is the manifest's. The desktop player's picture files answer so.
#include "backends/desktop/PngFile.h"

namespace od::desktop {

std::string WritePng(const std::string& path, const RgbaImage&) {
    return "no PNG files in the browser build (" + path + ")";
}

std::string ReadPng(const std::string& path, RgbaImage&) {
    return "no PNG files in the browser build (" + path + ")";
}

}  // namespace od::desktop
