#include "engine/store/PrintSettings.h"

#include <stdlib.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/store/SettingsFile.h"
#include "engine/store/SqliteHandle.h"
#include "platform/Portable.h"

namespace od {
namespace {

// The length of the well-formed UTF-8 sequence at the start of `text` and its code point, or 0
// when it is not one (a stray byte, an overlong form, a surrogate, past U+10FFFF, cut short).
std::size_t Utf8Sequence(std::string_view text, char32_t& point) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xc2 && lead < 0xe0 ? 2
                         : lead >= 0xe0 && lead < 0xf0 ? 3
                         : lead >= 0xf0 && lead < 0xf5 ? 4
                                                       : 0;
    if (length == 0 || length > text.size()) return 0;
    point = length == 1 ? lead : lead & (0x7f >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        point = (point << 6) | (byte(i) & 0x3f);
    }
    constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kLeast[length] || point > 0x10ffff || (point >= 0xd800 && point < 0xe000)) return 0;
    return length;
}

// Characters that change how the text around them is shown: the C1 controls and the marks and
// overrides of writing direction.
bool Invisible(char32_t point) {
    return (point >= 0x80 && point < 0xa0) || point == 0x061c || point == 0x200e ||
           point == 0x200f || (point >= 0x202a && point <= 0x202e) ||
           (point >= 0x2066 && point <= 0x2069);
}

// Keeps one entry on one line, and shows it as it is, whatever its text holds: tabs, newlines,
// carriage returns and backslashes as \t, \n, \r and \\, other control bytes and bytes that are
// not UTF-8 as \xHH, controls and direction marks as \uHHHH.
void PutEscaped(std::ostream& out, std::string_view text) {
    char escaped[16];
    while (!text.empty()) {
        char32_t point = 0;
        const std::size_t length = Utf8Sequence(text, point);
        if (length == 0 || (length == 1 && (point < 0x20 || point == 0x7f)) || point == '\\') {
            const auto byte = static_cast<unsigned char>(text[0]);
            switch (byte) {
                case '\t':
                    out << "\\t";
                    break;
                case '\n':
                    out << "\\n";
                    break;
                case '\r':
                    out << "\\r";
                    break;
                case '\\':
                    out << "\\\\";
                    break;
                default:
                    std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
                    out << escaped;
            }
            text.remove_prefix(1);
            continue;
        }
        if (Invisible(point)) {
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(point));
            out << escaped;
        } else {
            out << text.substr(0, length);
        }
        text.remove_prefix(length);
    }
}

void PutValue(std::ostream& out, const SettingValue& value) {
    char text[64];
    if (const int* i = std::get_if<int>(&value)) {
        const char* end = std::to_chars(text, text + sizeof text, *i).ptr;
        out << std::string_view(text, static_cast<std::size_t>(end - text));
    } else if (const float* f = std::get_if<float>(&value)) {
        out << ShortestText(*f);
    } else {
        PutEscaped(out, std::get<std::string>(value));
    }
}

// A file and its log copied to a folder of our own, removed again at the end.
class PrivateCopy {
public:
    ~PrivateCopy() {
        std::error_code ec;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
    }

    // The copy's path; the file itself when no copy could be made (its reading then says why).
    std::filesystem::path Of(const std::filesystem::path& file) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "overdrive-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) return file;
        folder_ = pattern;
        const std::filesystem::path copy = folder_ / file.filename();
        std::error_code ec;
        std::filesystem::copy_file(file, copy, ec);
        if (!ec) std::filesystem::copy_file(file.string() + "-wal", copy.string() + "-wal", ec);
        // The copies keep the originals' modes; ours must be writable for SQLite to use the log.
        for (const auto& made : {copy, std::filesystem::path(copy.string() + "-wal")}) {
            if (!ec) std::filesystem::permissions(made, std::filesystem::perms(0600), ec);
        }
        return ec ? file : copy;
    }

private:
    std::filesystem::path folder_;
};

}  // namespace

int PrintSettings(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = dataDir / kSettingsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        err << "no stored settings in " << dataDir.string() << "\n";
        return 0;
    }
    PrivateCopy copy;
    const std::filesystem::path read = NeedsPrivateCopy(file.string()) ? copy.Of(file) : file;
    sqlite3* raw = nullptr;
    const int rc = OpenSettingsFileForReading(read.string(), &raw);
    SqliteDb db(raw);
    if (rc != SQLITE_OK) {
        err << "cannot open " << file.string() << ": "
            << (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc)) << "\n";
        return 1;
    }
    // The game may be committing at this moment; wait for it rather than fail.
    sqlite3_busy_timeout(db.get(), 1000);
    const SettingsFileContents found = ReadSettingsFile(db.get());
    for (const SettingEntry& entry : found.entries) {
        PutEscaped(out, entry.key);
        out << '\t' << KindName(KindOf(entry.value)) << '\t';
        PutValue(out, entry.value);
        out << '\n';
    }
    if (found.Sound()) return 0;
    err << file.string();
    if (!found.damage.empty()) err << " could not be read in full (" << found.damage << ")";
    if (!found.badRows.empty()) {
        err << (found.damage.empty() ? "" : ";") << " entries unlike their kind were left out:";
        for (std::size_t i = 0; i < found.badRows.size(); ++i) {
            err << (i > 0 ? ", " : " ") << found.badRows[i];
        }
    }
    err << "; printed the " << found.entries.size() << " readable entries\n";
    return 1;
}

}  // namespace od
