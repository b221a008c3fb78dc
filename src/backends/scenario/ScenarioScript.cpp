#include "backends/scenario/ScenarioScript.h"

#include <sstream>

namespace od::scenario {

std::string ParseScenario(const std::string& file, const std::string& text, ScenarioScript& out) {
    out.file = file;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::vector<std::string> words;
        std::string word;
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

}  // namespace od::scenario
