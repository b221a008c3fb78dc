/*
 * Turns a scenario file into command lines in two steps: ReadScenarioFile loads the bytes under a
 * size limit, and ParseScenario splits such text into words without touching the disk or knowing
 * which commands exist. Both report through the returned string, which is empty on success.
 */
#include "backends/scenario/ScenarioScript.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <sstream>

namespace od::scenario {

// Appends to out.lines without clearing it, so out should start empty; on an error the lines
// parsed before it stay there.
std::string ParseScenario(const std::string& file, const std::string& text, ScenarioScript& out) {
    out.file = file;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (raw.size() > kScenarioMaxLine)
            return file + ":" + std::to_string(number) + ": a line longer than " +
                   std::to_string(kScenarioMaxLine) + " bytes";
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words;
        std::string word;
        // inWord is kept apart from the content of word so that "" yields an empty argument.
        // Quotes may also open inside a word: a"b c"d is the single word ab cd.
        bool inWord = false, quoted = false;
        for (std::size_t i = 0; i < raw.size(); ++i) {
            const char ch = raw[i];
            if (quoted) {
                if (ch == '\\' && i + 1 < raw.size() && (raw[i + 1] == '"' || raw[i + 1] == '\\')) {
                    word += raw[++i];
                } else if (ch == '"') {
                    quoted = false;
                } else {
                    word += ch;
                }
                continue;
            }
            if (ch == '#') break;
            if (ch == '"') {
                quoted = true;
                inWord = true;
            } else if (ch == ' ' || ch == '\t') {
                if (inWord) words.push_back(std::move(word));
                // A moved-from string has an unspecified value, so it is cleared before the next
                // word starts.
                word.clear();
                inWord = false;
            } else {
                word += ch;
                inWord = true;
            }
        }
        if (quoted) return file + ":" + std::to_string(number) + ": unterminated string";
        if (inWord) words.push_back(std::move(word));
        if (words.empty()) continue;
        ScenarioLine line;
        line.number = number;
        line.text = raw;
        line.command = words.front();
        line.args.assign(words.begin() + 1, words.end());
        out.lines.push_back(std::move(line));
    }
    return {};
}

std::string ReadScenarioFile(const std::filesystem::path& file, std::string& text) {
    const std::string cannot = "cannot read scenario " + file.string() + ": ";
    // Not blocking: a pipe without a writer must not hang the start.
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return cannot + std::strerror(errno);
    struct stat info {};
    std::string problem;
    // Asked of the open descriptor, not of the path, so the file tested is the one that is read.
    if (fstat(fd, &info) != 0) {
        problem = std::strerror(errno);
    } else if (!S_ISREG(info.st_mode)) {
        problem = "not a regular file";
    } else if (static_cast<std::size_t>(info.st_size) > kScenarioMaxBytes) {
        problem = "larger than " + std::to_string(kScenarioMaxBytes) + " bytes";
    } else {
        text.clear();
        char buffer[65536];
        ssize_t n = 0;
        // Bounded also if the file grows while it is read.
        while (text.size() <= kScenarioMaxBytes && (n = read(fd, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(n));
        // When the size limit ends the loop, n still holds the last positive count, so only a
        // failed read is reported here.
        if (n < 0) problem = std::strerror(errno);
        if (text.size() > kScenarioMaxBytes)
            problem = "larger than " + std::to_string(kScenarioMaxBytes) + " bytes";
    }
    // The error text was taken from errno before this point, as close may change errno.
    close(fd);
    return problem.empty() ? std::string() : cannot + problem;
}

}  // namespace od::scenario
