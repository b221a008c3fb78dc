#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Time.h"

namespace od::test {

// Every notification the recorders saw, in order, each with the frame it came in.
class Journal {
public:
    struct Entry {
        std::uint64_t frame;
        std::string line;  // "<label>.<event>"
    };

    void Note(std::string line) { entries_.push_back({Time::frameCount(), std::move(line)}); }
    void Clear() { entries_.clear(); }

    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const auto& e : entries_)
            out.push_back(e.line);
        return out;
    }
    // The lines that contain `fragment`, in order ("update" picks every frame update).
    std::vector<std::string> Matching(std::string_view fragment) const {
        std::vector<std::string> out;
        for (const auto& e : entries_)
            if (e.line.find(fragment) != std::string::npos) out.push_back(e.line);
        return out;
    }
    // The frames in which exactly `line` was noted.
    std::vector<std::uint64_t> FramesOf(std::string_view line) const {
        std::vector<std::uint64_t> out;
        for (const auto& e : entries_)
            if (e.line == line) out.push_back(e.frame);
        return out;
    }
    int Count(std::string_view line) const { return static_cast<int>(FramesOf(line).size()); }

private:
    std::vector<Entry> entries_;
};

}  // namespace od::test
