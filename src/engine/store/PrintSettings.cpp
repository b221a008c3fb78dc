#include "engine/store/PrintSettings.h"

#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/store/SettingsFile.h"
#include "engine/store/SqliteHandle.h"

namespace od {
namespace {

// Keeps one entry on one line whatever its text holds.
void PutEscaped(std::ostream& out, std::string_view text) {
    for (const char c : text) {
        switch (c) {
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
                out << c;
        }
    }
}

void PutValue(std::ostream& out, const SettingValue& value) {
    char text[64];
    if (const int* i = std::get_if<int>(&value)) {
        out << std::string_view(text, std::to_chars(text, text + sizeof text, *i).ptr);
    } else if (const float* f = std::get_if<float>(&value)) {
        out << std::string_view(text, std::to_chars(text, text + sizeof text, *f).ptr);
    } else {
        PutEscaped(out, std::get<std::string>(value));
    }
}

}  // namespace

int PrintSettings(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const std::filesystem::path file = dataDir / kSettingsFileName;
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        err << "no stored settings in " << dataDir.string() << "\n";
        return 0;
    }
    sqlite3* raw = nullptr;
    const int rc = OpenSettingsFileForReading(file.string(), &raw);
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
