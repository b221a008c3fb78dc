#include "engine/loader/LoadError.h"

namespace od::engine {

namespace {

// Appends `ch`, a control character as \xHH.
void AppendVisible(std::string& out, char ch) {
    static constexpr char kHex[] = "0123456789abcdef";
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xf];
    } else {
        out += ch;
    }
}

// Control characters escaped, so that one message is always one line.
std::string OneLine(const std::string& text) {
    std::string out;
    for (const char ch : text) AppendVisible(out, ch);
    return out;
}

}  // namespace

std::string LoadError::message() const {
    if (file.empty()) return OneLine(problem);
    if (line <= 0) return OneLine(file + ": " + problem);
    return OneLine(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                   problem);
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        if (ch == '"' || ch == '\\') out += '\\';
        AppendVisible(out, ch);
    }
    return out + "\"";
}

}  // namespace od::engine
